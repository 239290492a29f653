// The XML mode of the declaration form: which controls each "для XML" fragment shows.
#include "forms/declaration/TdFormGeneral.h"

#include "archive/xmlview/mdlXmlView.h"
#include "documents/kinds/CurrentDocument.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "forms/xmlview/clsXmlView.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>

namespace {

// These numbers are the suffixes of the chkXmlView boxes. Each one needs its own case in
// objXmlView_EnsureXmlViewFragment; a number without a case ends in the message of its default
// branch.
constexpr int kFragments[] = {0, 1, 2, 4, 8, 14, 50};

// The plain box of an address fragment.
const char *plainAddressBox(int fragment)
{
    switch (fragment) {
    case 2: return "tExporter_2";
    case 8: return "tImporter_2";
    case 14: return "tTransporter_2";
    case 50: return "tTransporter_9";
    default: return nullptr;
    }
}

} // namespace

void TdFormGeneral::activateXmlView()
{
    // Only boxes that exist on this page enter the map, so an edition without some fragment simply
    // has fewer entries.
    QMap<int, QCheckBox *> boxes;
    for (int index : kFragments)
        if (auto *box = qobject_cast<QCheckBox *>(control(QStringLiteral("chkXmlView_%1").arg(index))))
            boxes.insert(index, box);
    auto *label = qobject_cast<QLabel *>(control(QStringLiteral("lblXmlView")));
    // Replacing the object also drops the connections of the one before it. The new one is
    // connected before Activate, so a signal raised during activation already reaches the form.
    objXmlView = std::make_unique<clsXmlView>();
    connect(objXmlView.get(), &clsXmlView::Change, this, &TdFormGeneral::objXmlView_Change);
    connect(objXmlView.get(), &clsXmlView::EnsureXmlViewFragment, this, &TdFormGeneral::objXmlView_EnsureXmlViewFragment);
    // Queued: the move runs once the click has finished switching every box.
    connect(objXmlView.get(), &clsXmlView::MigrateToXml, this, &TdFormGeneral::objXmlView_MigrateToXml, Qt::QueuedConnection);
    objXmlView->Activate(label, boxes);
}

void TdFormGeneral::objXmlView_Change()
{
    // Every "для XML" box stays in front of the fragment it switches.
    for (QWidget *box : controlArray(QStringLiteral("chkXmlView")))
        if (box)
            box->raise();
    ErrorHandle::ShowPendingError(QStringLiteral("при подстройке формы заполнения \"для XML\" (%1)")
                                      .arg(objXmlView && objXmlView->ForXml() ? QStringLiteral("True") : QStringLiteral("False")));
}

void TdFormGeneral::objXmlView_EnsureXmlViewFragment(int Index)
{
    if (!objXmlView)
        return;
    auto *box = qobject_cast<QCheckBox *>(control(QStringLiteral("chkXmlView_%1").arg(Index)));
    // Element 0 and element 1 of a picture array, in that order; an element that is absent is
    // passed on as null.
    const auto pair = [this](const char *array) {
        const QHash<int, QWidget *> elements = controlArray(QString::fromLatin1(array));
        return QList<QWidget *> {elements.value(0), elements.value(1)};
    };
    switch (Index) {
    case 0:
        objXmlView->EnsureViewFragmentDetails(Index, pair("picXmlPrincipalPerson"), box);
        objXmlView->EnsureViewFragmentDetails(Index, pair("picXmlPrincipalPersonName"), box);
        break;
    case 1:
        objXmlView->EnsureViewFragmentDetails(Index, pair("picPresDocs"), box);
        objXmlView->EnsureViewFragmentDetails(Index, pair("picCarrierDrivers"), box);
        break;
    case 4:
        // One box drives four pairs here: a click on chkXmlView_4 switches the car, the trailer
        // and both of their Preced pairs.
        for (const char *array : {"picXmlDriveCar", "picXmlTrailer", "picXmlDriveCarPreced", "picXmlTrailerPreced"})
            objXmlView->EnsureViewFragmentDetails(Index, pair(array), box);
        break;
    case 2:
    case 8:
    case 14:
    case 50:
        ToggleAddressFragment(Index);
        break;
    default:
        MsgBox(QStringLiteral("Не предусмотрено переключение вида \"для XML\" для фрагмента %1").arg(Index));
        break;
    }
    ErrorHandle::ShowPendingError(QStringLiteral("objXmlView_EnsureXmlViewFragment(%1)").arg(Index));
}

// Swaps the plain box of an address for its detailed picture. For fragment 2, a checked
// chkXmlView_2 hides tExporter_2 and shows picXmlAddr_2; unchecked, it does the reverse. Either
// control may be absent, but without the check box nothing happens.
void TdFormGeneral::ToggleAddressFragment(int fragment)
{
    QWidget *plain = control(QString::fromLatin1(plainAddressBox(fragment)));
    QWidget *picture = control(QStringLiteral("picXmlAddr_%1").arg(fragment));
    auto *box = qobject_cast<QCheckBox *>(control(QStringLiteral("chkXmlView_%1").arg(fragment)));
    if (!box)
        return;
    // Read before anything is hidden: the check box can lie inside the picture, and Qt takes the
    // focus from a widget that gets hidden.
    const bool focused = box->hasFocus();
    if (box->isChecked()) {
        if (plain)
            plain->hide();
        if (picture) {
            picture->show();
            picture->raise();
            // A raised picture covers its siblings, so a check box beside it must be raised after
            // it. One inside the picture comes up with it.
            if (!picture->isAncestorOf(box))
                box->raise();
            if (focused) {
                // The first box of the address takes the focus.
                picture->setFocus();
                // The focus goes on only when the next widget in the chain lies inside the
                // picture; otherwise it would jump to another part of the form, so it stays on the
                // picture.
                if (QWidget *first = picture->nextInFocusChain(); first && picture->isAncestorOf(first))
                    first->setFocus(Qt::TabFocusReason);
            }
        }
    } else {
        if (picture)
            picture->hide();
        if (plain) {
            plain->show();
            if (focused)
                plain->setFocus(Qt::TabFocusReason);
        }
    }
    PendingError::clear();
    clsXmlView::XmlCheckboxHighlighting(box);
}

// The call is queued, so it can arrive when the form is not loaded, and then it does nothing. The
// migration gets only the document's numbers, not the form, so the typed values are saved before
// it and the form is read again after it.
void TdFormGeneral::objXmlView_MigrateToXml()
{
    if (!IsLoaded)
        return;
    OnSave();
    mdlXmlView::AskMigrateToXml(CurrentDocument::DocId(), ND());
    DataRefresh();
    ErrorHandle::ShowPendingError(QStringLiteral("objXmlView_MigrateToXml"));
}
