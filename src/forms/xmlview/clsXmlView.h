#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

class QCheckBox;
class QLabel;
class QWidget;

// The XML mode of one document form. The mode lives in the header column FormXml,
// which the form binds to a hidden label: 1 plain, 2 XML, anything else undecided
// (then the configuration's default is written into the label). Every "для XML"
// check box of the form follows the mode; each fragment shows its structured or
// its plain controls. A box toggled by the program or the user switches the mode
// and every fragment; only the user's own click switching XML mode on offers
// to move the filled plain boxes over.
class clsXmlView : public QObject
{
    Q_OBJECT

public:
    explicit clsXmlView(QObject *parent = nullptr);

    // True when the stored mode is 2.
    bool ForXml() const;
    // The box Index was toggled; ActuallyClicked when the user clicked it.
    void OnCheckboxClick(int Index, bool ActuallyClicked);
    static bool VisibleXml(int CheckboxValue) { return CheckboxValue == 1; }
    // Element 0 shown when the box is on, element 1 when it is off (either may be null).
    void EnsureViewFragmentDetails(int FragmentIndex, const QList<QWidget *> &FragmentArray, QCheckBox *CheckBox);
    static void XmlCheckboxHighlighting(QCheckBox *CheckBox);
    // Binds the form's mode label and its check boxes by index, then shows the stored mode.
    void Activate(QLabel *ModeLabel, const QMap<int, QCheckBox *> &CheckBoxArray);
    // The form calls it after the label was shown from a (new) header row.
    void ShowStoredMode();

Q_SIGNALS:
    void EnsureXmlViewFragment(int Index);
    void MigrateToXml();
    void Change();

private:
    int storedMode() const;
    void storeMode(int mode);
    void ensureDefaultMode();
    void setCheckboxes(bool on, bool fragmentEvents);
    void onToggled(int index);
    void onClicked(int index);

    QPointer<QLabel> m_label;
    QMap<int, QPointer<QCheckBox>> m_boxes;
    QString m_shownCaption; // the caption last shown, to tell a change
    bool m_shown = false;
};
