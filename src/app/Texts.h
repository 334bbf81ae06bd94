// The one place where directory texts (Windows-1251) and the core's UTF-8 texts become
// QString, and where typed text becomes a Windows-1251 query.
#pragma once

#include <QString>
#include <string_view>

#include "data/Cp1251.h"

namespace dornvale {

QString toQString(const Cp1251String& text);
QString cp1251ToQString(std::string_view cp1251);
// The core's interface texts are UTF-8 string literals.
inline QString utf8ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
// Every character Windows-1251 cannot hold becomes '\0', which matches nothing: it never
// turns into '?', a wildcard.
Cp1251String toCp1251(const QString& text);

}  // namespace dornvale
