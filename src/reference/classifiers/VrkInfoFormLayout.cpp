// The classifier browser's layout: the columns shown, the station-map
// button, the first size of the window after its columns, and the record
// card beside the grid.
#include "reference/classifiers/VrkInfoForm.h"

#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/mdlGridLayout.h"
#include "foundation/ui/Twips.h"
#include "reference/classifiers/ClfCardControl.h"
#include "shell/app/UtilitiesShell.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>

void VrkInfoForm::SetupColumns(bool layout)
{
    if (VisFieldsCount > 0) {
        for (int c = VisFieldsCount; c < GridClassif->ColumnCount(); ++c)
            GridClassif->Columns(c).setVisible(false);
    }
    cmdStalmap->setVisible(StationCodeColumn() >= 0);
    if (layout)
        layOutFirst();
    else if (m_columnsRebuilt && objCardVCE->isInitialised())
        InitCard(); // another list: the card shows its fields
}

void VrkInfoForm::layOutFirst()
{
    if (AltSQLCaption.isEmpty() || SQLStmtAlt.isEmpty())
        frameAltSQL->hide();
    lblFooter->setVisible(!FooterDataField.isEmpty());
    // The window widens to its visible columns, up to half the main window.
    layout()->activate(); // the grid's width in the window as it stands
    const int wanted = mdlGrid::VisibleColumnsWidth(*GridClassif) + Twips::toPixels(650);
    const int gridWidth = m_splitter->width(); // the card is not placed yet
    if (wanted > gridWidth) {
        const QMainWindow *main = Utilities::GetMainForm();
        const QRect work = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
        const int half = (main ? main->width() : work.width()) / 2;
        const int frame = width() - gridWidth;
        resize(std::min(wanted + frame, half), height()); // never narrower than the button row
    }
    InitCard();
}

void VrkInfoForm::InitCard()
{
    if (m_failed)
        return;
    m_columnsRebuilt = false;
    objCardVCE->setParentGrid(GridClassif);
    objCardVCE->setParentData(&DataClassif);
    objCardVCE->setFocusPolicy(m_editMode ? Qt::TabFocus : Qt::NoFocus);
    QList<QWidget *> neighbours {GridClassif};
    if (!FooterDataField.isEmpty())
        neighbours << lblFooter;
    objCardVCE->InitVertSplitter(true, true, neighbours);
    objCardVCE->InitLayout(true, windowTitle(), action(QStringLiteral("mnuViewInCardMode"))->isChecked());
}
