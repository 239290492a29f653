/*
 * Keeps the XML check boxes of a form in step with one number, the mode held as text in a label. A
 * toggled box runs OnCheckboxClick, which writes the mode through storeMode; that calls
 * ShowStoredMode, which sets the other boxes, and their toggled signals enter OnCheckboxClick
 * again. The round ends because storeMode does nothing when the label already shows the mode.
 * Activate has to come first, since it supplies the label and the boxes.
 */
#include "forms/xmlview/clsXmlView.h"

#include "documents/kinds/CurrentDocument.h"
#include "documents/session/DocumentBinder.h"
#include "documents/session/DocumentSession.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "shell/settings/ConfigClass.h"

#include <QCheckBox>
#include <QLabel>

clsXmlView::clsXmlView(QObject *parent) : QObject(parent) {}

int clsXmlView::storedMode() const
{
    return m_label ? m_label->text().trimmed().toInt() : 0;
}

bool clsXmlView::ForXml() const { return storedMode() == 2; }

void clsXmlView::Activate(QLabel *ModeLabel, const QMap<int, QCheckBox *> &CheckBoxArray)
{
    m_label = ModeLabel;
    m_boxes.clear();
    for (auto it = CheckBoxArray.cbegin(); it != CheckBoxArray.cend(); ++it) {
        QCheckBox *box = it.value();
        if (!box)
            continue;
        const int index = it.key();
        m_boxes.insert(index, box);
        // Qt sends clicked for the user only: a box set by the program switches the fragments, never offers the move.
        connect(box, &QCheckBox::toggled, this, [this, index] { onToggled(index); });
        connect(box, &QCheckBox::clicked, this, [this, index] { onClicked(index); });
    }
    m_shown = false;
    ShowStoredMode();
}

void clsXmlView::ShowStoredMode()
{
    if (!m_label)
        return;
    const int mode = storedMode();
    if (mode == 1 || mode == 2)
        setCheckboxes(mode == 2, true);
    else
        ensureDefaultMode();
    // Read after the mode was settled: ensureDefaultMode may have filled the label and shown it
    // through a nested call, which has then noted the caption, so Change is sent once, not twice.
    const QString caption = m_label->text();
    if (!m_shown || caption != m_shownCaption) {
        m_shown = true;
        m_shownCaption = caption;
        Q_EMIT Change();
    }
}

void clsXmlView::ensureDefaultMode()
{
    // An empty text, "abc" and "0" all get the default; "5" does not.
    const QString caption = m_label->text().trimmed();
    bool number = false;
    const int value = caption.toInt(&number);
    if (!caption.isEmpty() && number && value != 0)
        return; // a mode this program does not know is left as it stands
    // The default is shown and waits for the user's first change of the document, which stores
    // it: a document only viewed stays unwritten, one typed keeps the mode it was typed in when
    // the default changes later.
    const int mode = ConfigClass::CustomsXml() ? 2 : 1;
    // Set directly, not through storeMode, which would report the label to the binder as changed.
    m_label->setText(QString::number(mode));
    if (DocumentSession *session = DocumentBinder::of(m_label) ? CurrentDocument::Session() : nullptr)
        session->setWaitingHeaderValue(QStringLiteral("FormXml"), QString::number(mode));
    ShowStoredMode();
}

void clsXmlView::storeMode(int mode)
{
    const QString caption = QString::number(mode);
    if (!m_label || m_label->text() == caption)
        return;
    m_label->setText(caption);
    if (DocumentBinder *binder = DocumentBinder::of(m_label))
        binder->noteChanged(m_label);
    ShowStoredMode();
}

void clsXmlView::setCheckboxes(bool on, bool fragmentEvents)
{
    // Boxes that already agree send no toggled, so with fragmentEvents their fragments are asked
    // for here; a new header row with the same mode needs that.
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        QCheckBox *box = it.value();
        if (!box)
            continue;
        if (box->isChecked() != on)
            box->setChecked(on); // its toggled runs OnCheckboxClick for it
        else if (fragmentEvents)
            Q_EMIT EnsureXmlViewFragment(it.key());
    }
}

void clsXmlView::onToggled(int index) { OnCheckboxClick(index, false); }

void clsXmlView::onClicked(int index)
{
    // QCheckBox sends toggled before clicked, so the mode is already stored here: a click that
    // switched XML off finds ForXml false and offers nothing.
    if (ForXml() && m_boxes.value(index) && m_boxes.value(index)->isChecked())
        Q_EMIT MigrateToXml();
}

void clsXmlView::OnCheckboxClick(int Index, bool ActuallyClicked)
{
    QCheckBox *box = m_boxes.value(Index);
    if (!box)
        return;
    const bool on = box->isChecked();
    storeMode(on ? 2 : 1);
    Q_EMIT EnsureXmlViewFragment(Index);
    ErrorHandle::ShowPendingError(QStringLiteral("OnCheckboxClick(%1)").arg(Index));
    setCheckboxes(on, false);
    if (ForXml() && ActuallyClicked)
        Q_EMIT MigrateToXml();
}

void clsXmlView::EnsureViewFragmentDetails(int FragmentIndex, const QList<QWidget *> &FragmentArray, QCheckBox *CheckBox)
{
    // A null CheckBox counts as off and shows the plain widget; value gives null for an element
    // the list lacks.
    const bool on = CheckBox && CheckBox->isChecked();
    if (QWidget *xml = FragmentArray.value(0))
        xml->setVisible(on);
    if (QWidget *plain = FragmentArray.value(1))
        plain->setVisible(!on);
    ErrorHandle::ShowPendingError(QStringLiteral("при установке деталей вида фрагмента формы (%1)").arg(FragmentIndex));
    XmlCheckboxHighlighting(CheckBox);
}

void clsXmlView::XmlCheckboxHighlighting(QCheckBox *CheckBox)
{
    if (!CheckBox)
        return;
    QFont font = CheckBox->font();
    font.setBold(CheckBox->isChecked());
    CheckBox->setFont(font);
}
