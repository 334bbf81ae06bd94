#include "app/help/HelpFile.h"

#include <string>

#include <QFile>
#include <QFileInfo>

#include "data/AtomicFile.h"

namespace dornvale {

HelpFile::HelpFile(Options options) : options_(std::move(options)) {}

QString HelpFile::pathBeside(const QString& executablePath) {
    const QFileInfo exe(executablePath);
    QString base = exe.fileName();
    const qsizetype dot = base.lastIndexOf(u'.');
    if (dot >= 0) base.truncate(dot);
    return exe.path() + u'/' + base + u".qch";
}

QString HelpFile::GetHelpFile() {
    if (!name_.isEmpty() && QFileInfo(name_).isFile()) return name_;

    const auto report = [this](const QString& text) {
        if (options_.reportError) options_.reportError(QStringLiteral("Ошибка"), text);
    };
    QFile resource(options_.resourcePath);
    if (!resource.exists()) {
        report(QStringLiteral(
            "Программа повреждена, возможно заражена вирусом! Переустановите приложение"));
        return name_;
    }
    name_ = pathBeside(options_.executablePath);
    bool written = false;
    if (resource.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = resource.readAll();
        std::string error;
        written = WriteFileAtomically(QFile::encodeName(name_).toStdString(),
                                      std::string_view(bytes.constData(), bytes.size()), error);
    }
    if (!written) report(QStringLiteral("Невозможно создать файл справки!"));
    return name_;
}

void HelpFile::deleteFile() {
    if (!name_.isEmpty()) QFile::remove(name_);
}

}  // namespace dornvale
