/*
 * Shows text in a dialog with an optional check box, and turns RTF files into plain text.
 * readFileText loads and decodes a file, and if the text begins as RTF it goes through RtfReader,
 * which walks the characters once, sending control words to word and apply. One flag per open
 * group in m_skip decides whether put keeps or drops text. The caller then gives the result to
 * setText.
 */
#include "platform/tools/ZavTextViewer.h"

#include "foundation/text/CodePage.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QSet>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// A longer file is cut off at this size without an error; ok still comes back true.
const qint64 kMaxFileBytes = 16 * 1024 * 1024;

bool isSkippedDestination(const QString &word)
{
    static const QSet<QString> skipped = {
        QStringLiteral("fonttbl"), QStringLiteral("colortbl"), QStringLiteral("stylesheet"),
        QStringLiteral("info"), QStringLiteral("pict"), QStringLiteral("object"), QStringLiteral("header"),
        QStringLiteral("footer"), QStringLiteral("listtable"), QStringLiteral("listoverridetable"),
        QStringLiteral("generator"), QStringLiteral("themedata"), QStringLiteral("latentstyles"),
    };
    return skipped.contains(word);
}

// One RTF reader pass: groups, control words and the text between them.
class RtfReader
{
public:
    explicit RtfReader(const QString &rtf) : m_in(rtf) {}

    QString read()
    {
        while (m_pos < m_in.size()) {
            const QChar ch = m_in.at(m_pos++);
            // A new group inherits the skipping of the one around it, so groups nested in a font
            // table stay silent too; closing a group brings back the outer state.
            if (ch == QLatin1Char('{'))
                m_skip.push_back(skipping());
            else if (ch == QLatin1Char('}'))
                closeGroup();
            else if (ch == QLatin1Char('\\'))
                control();
            else if (ch != QLatin1Char('\r') && ch != QLatin1Char('\n'))
                put(ch);
        }
        return m_out;
    }

private:
    bool skipping() const { return !m_skip.isEmpty() && m_skip.back(); }
    void put(QChar ch)
    {
        if (!skipping())
            m_out.append(ch);
    }
    // Outside a group there is no flag to set, so the request is ignored.
    void skipGroup()
    {
        if (!m_skip.isEmpty())
            m_skip.back() = true;
    }
    void closeGroup()
    {
        if (!m_skip.isEmpty())
            m_skip.pop_back();
    }

    void control()
    {
        if (m_pos >= m_in.size())
            return;
        const QChar ch = m_in.at(m_pos);
        if (ch.isLetter() && ch.unicode() < 128) {
            word();
            return;
        }
        ++m_pos;
        // In RTF this marks a destination that a reader may skip if it does not know it; here the
        // whole group is dropped, known or not.
        if (ch == QLatin1Char('*'))
            skipGroup();
        else if (ch == QLatin1Char('\''))
            hexByte();
        else if (ch == QLatin1Char('~'))
            put(QChar(0xA0));
        else if (ch == QLatin1Char('_'))
            put(QLatin1Char('-'));
        else if (ch == QLatin1Char('\\') || ch == QLatin1Char('{') || ch == QLatin1Char('}'))
            put(ch);
    }

    void hexByte()
    {
        bool ok = false;
        const QString digits = m_in.mid(m_pos, 2);
        const int code = digits.toInt(&ok, 16);
        // Without two hex digits the position stays put, and the characters are read as ordinary
        // text. For \'cf the code is 207.
        if (!ok || digits.size() != 2)
            return;
        m_pos += 2;
        put(CodePage::ansiChar(code));
    }

    void word()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_in.size() && m_in.at(m_pos).isLetter() && m_in.at(m_pos).unicode() < 128)
            ++m_pos;
        const QString name = m_in.mid(start, m_pos - start);
        const qsizetype numberStart = m_pos;
        if (m_pos < m_in.size() && m_in.at(m_pos) == QLatin1Char('-'))
            ++m_pos;
        // At most ten characters are taken, counting a minus sign. No number, or one too big for
        // int, gives 0.
        while (m_pos < m_in.size() && m_in.at(m_pos).isDigit() && m_pos - numberStart < 10)
            ++m_pos;
        const int number = m_in.mid(numberStart, m_pos - numberStart).toInt();
        // One space ends the control word and is not text; a second one is kept.
        if (m_pos < m_in.size() && m_in.at(m_pos) == QLatin1Char(' '))
            ++m_pos;
        apply(name, number);
    }

    // Words not named here, such as those for bold, do nothing: their formatting is lost but the
    // text stays.
    void apply(const QString &name, int number)
    {
        if (isSkippedDestination(name))
            skipGroup();
        else if (name == QLatin1String("par") || name == QLatin1String("line"))
            put(QLatin1Char('\n'));
        else if (name == QLatin1String("tab"))
            put(QLatin1Char('\t'));
        else if (name == QLatin1String("u"))
            unicodeChar(number);
    }

    void unicodeChar(int number)
    {
        // RTF writes the code as a signed 16-bit number, so -4051 becomes 61485; 1055 is taken as
        // it is.
        put(QChar(char16_t(number < 0 ? number + 65536 : number)));
        // The fallback for older readers follows and must be passed over, or the character would
        // appear twice: four characters for \'xx, otherwise one. A brace or control word is left
        // to be read.
        if (m_pos < m_in.size() && m_in.at(m_pos) == QLatin1Char('\\') && m_pos + 1 < m_in.size()
            && m_in.at(m_pos + 1) == QLatin1Char('\''))
            m_pos = qMin(m_in.size(), m_pos + 4);
        else if (m_pos < m_in.size() && m_in.at(m_pos) != QLatin1Char('\\') && m_in.at(m_pos) != QLatin1Char('{')
                 && m_in.at(m_pos) != QLatin1Char('}'))
            ++m_pos;
    }

    // Only a reference: the string must outlive the reader.
    const QString &m_in;
    qsizetype m_pos = 0;
    QString m_out;
    QList<bool> m_skip;
};

} // namespace

ZavTextViewer::ZavTextViewer(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ZavTextViewer"));
    resize(640, 480);
    auto *layout = new QVBoxLayout(this);
    txtText = new QTextBrowser(this);
    txtText->setObjectName(QStringLiteral("txtText"));
    txtText->setReadOnly(true);
    // Keeps the browser from loading a clicked link itself; the address goes to the callback
    // instead, if one is set.
    txtText->setOpenLinks(false);
    connect(txtText, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        if (m_showDocument)
            m_showDocument(url.toString());
    });
    layout->addWidget(txtText);
    chkHide = new QCheckBox(QStringLiteral("Больше не показывать"), this);
    chkHide->setObjectName(QStringLiteral("chkHide"));
    chkHide->hide();
    layout->addWidget(chkHide);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

void ZavTextViewer::setText(const QString &text)
{
    txtText->setPlainText(text);
}

QString ZavTextViewer::text() const
{
    return txtText->toPlainText();
}

void ZavTextViewer::setBackground(const QColor &color)
{
    QPalette palette = txtText->palette();
    palette.setColor(QPalette::Base, color);
    txtText->setPalette(palette);
}

void ZavTextViewer::setHideBoxShown(bool shown, bool checked)
{
    chkHide->setVisible(shown);
    chkHide->setChecked(checked);
}

bool ZavTextViewer::hideBoxShown() const
{
    // isVisible would be false until the dialog itself is shown; isHidden reports the box's own
    // setting.
    return !chkHide->isHidden();
}

bool ZavTextViewer::hideChecked() const
{
    return chkHide->isChecked();
}

void ZavTextViewer::setShowDocument(ShowDocumentProc showDocument)
{
    m_showDocument = std::move(showDocument);
}

QString ZavTextViewer::readFileText(const QString &path, bool oem, bool *ok)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    if (!opened)
        return QString();
    const QByteArray bytes = file.read(kMaxFileBytes);
    const QString text = CodePage::decode(bytes, oem ? CodePage::Page::Cp866 : CodePage::Page::Cp1251);
    return text.startsWith(QLatin1String("{\\rtf")) ? rtfToPlainText(text) : text;
}

QString ZavTextViewer::rtfToPlainText(const QString &rtf)
{
    return RtfReader(rtf).read();
}
