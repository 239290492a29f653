#include "ProgramApplication.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QTranslator *PrepareApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("zilmor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZILMOR_VERSION));
    // No display name: the desktop would add it to every window's caption, the main window's
    // already beginning with the program's title.
    return LoadQtTranslation();
}

namespace {

// Qt 6 names the kinds of files in its file dialogs ("Folder", "Drive") under a context of its
// own that the shipped translations may not hold yet; they hold the same texts under the file
// dialog's context, where Qt 5 looked them up.
class FileKindTranslator : public QTranslator
{
public:
    explicit FileKindTranslator(QTranslator &qt) : QTranslator(&qt), m_qt(qt) {}

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return QString();
        return m_qt.translate("QFileDialog", sourceText, disambiguation, n);
    }

private:
    QTranslator &m_qt;
};

} // namespace

QTranslator *LoadQtTranslation()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    // Goes with the translator it reads.
    QCoreApplication::installTranslator(new FileKindTranslator(*translator));
    return translator;
}
