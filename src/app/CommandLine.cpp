/*
 * Turns argv into either an exit status or nullopt. Help, version and every one of Qt's own
 * options are registered with one QCommandLineParser, so Qt's options pass without complaint and
 * QApplication can read them later. A parse failure becomes a one-line usage error on err with
 * kExitUsage. Help and version print on out and return 0. A leftover positional argument is also a
 * usage error.
 */
#include "app/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

namespace dornvale {
namespace {

const char kHelp[] =
    "Использование: dornvale [-h | --help | -v | --version]\n"
    "Телефонный справочник города Дорнвейла: частные абоненты и организации,\n"
    "списки и поиск по шаблонам * и ?.\n"
    "\n"
    "Параметры:\n"
    "  -h, --help     показать эту справку и выйти\n"
    "  -v, --version  показать версию программы и выйти\n"
    "\n"
    "Без параметров открывается окно справочника. Общие параметры Qt (-platform,\n"
    "-display, -style и другие) передаются окну.\n";

// QApplication's own options: with a value, and without one.
const char* const kQtValueOptions[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",       "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "display",       "geometry",     "name",
    "style",       "stylesheet",         "session",       "qmljsdebugger"};
const char* const kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// Converts to UTF-8 and writes the bytes as they are, flushing at once so the text is out before
// the caller goes on.
void Print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

int UsageError(std::FILE* err, const QString& message) {
    Print(err,
          QStringLiteral("dornvale: ") + message + QStringLiteral("\nСправка: dornvale --help\n"));
    return kExitUsage;
}

}  // namespace

std::optional<int> HandleCommandLine(int argc, char** argv, std::FILE* out, std::FILE* err) {
    QStringList arguments;
    // arguments[0] is the program name, which parse() skips and which the search for the typed
    // name below skips too.
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    // Qt's options are single words after one dash ("-platform"), so ours are read alike.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    // These options are registered only so the parser accepts them; their values are never read
    // here, and HiddenFromHelp keeps them out of the parser's own help text.
    for (const char* name : kQtValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    if (!parser.parse(arguments)) {
        // An unknown option makes parse() fail, and its name is reported before any other
        // complaint.
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString& name = unknown.first();
            // The parser keeps the name without its dashes; show it as it was typed.
            QString typed = name;
            // Each argument is cut at its first '=' and stripped of leading dashes, then compared
            // with the bare name: "--colour=red" gives written "--colour" and bare "colour", so
            // the message shows «--colour». An argument without a leading dash never matches; when
            // nothing matches, the bare name is shown.
            for (const QString& argument : arguments.mid(1)) {
                const QString written = argument.section(QLatin1Char('='), 0, 0);
                QString bare = written;
                while (bare.startsWith(QLatin1Char('-'))) bare.remove(0, 1);
                if (written.startsWith(QLatin1Char('-')) && bare == name) {
                    typed = written;
                    break;
                }
            }
            return UsageError(
                err, QStringLiteral("неизвестный параметр «") + typed + QStringLiteral("»"));
        }
        // The parser's other complaints name an option in quotes: a value missing after an
        // option that needs one, or given to one that takes none.
        const QString error = parser.errorText();
        // The option is the text between the first pair of single quotes. The tests below match
        // Qt's English wording, and any error that starts otherwise gets the general message.
        const QString option = error.section(QLatin1Char('\''), 1, 1);
        if (error.startsWith(QLatin1String("Missing value"))) {
            return UsageError(
                err, QStringLiteral("у параметра «") + option + QStringLiteral("» нет значения"));
        }
        if (error.startsWith(QLatin1String("Unexpected value"))) {
            return UsageError(err, QStringLiteral("параметр «") + option +
                                       QStringLiteral("» не принимает значения"));
        }
        return UsageError(err, QStringLiteral("неверная командная строка"));
    }
    // Help wins when both help and version are given.
    if (parser.isSet(help)) {
        Print(out, QString::fromUtf8(kHelp));
        return 0;
    }
    if (parser.isSet(version)) {
        Print(out, QStringLiteral("dornvale " DORNVALE_VERSION
                                  "\nТелефонный справочник города Дорнвейла\n"));
        return 0;
    }
    // Positional arguments are checked only after help and version, so "dornvale -h extra" still
    // prints help. Only the first surplus argument is named.
    if (!parser.positionalArguments().isEmpty()) {
        return UsageError(err, QStringLiteral("лишний аргумент «") +
                                   parser.positionalArguments().first() + QStringLiteral("»"));
    }
    // argv is only read here, so QApplication still sees Qt's options.
    return std::nullopt;
}

}  // namespace dornvale
