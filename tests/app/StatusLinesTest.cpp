#include "foundation/ui/BoundBoxes.h"
#include "ProgramHome.h"

#include "archive/numbering/frmNewDoc.h"
#include "forms/declaration/TdFormGeneral.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/ui/mdlStatusLine.h"
#include "foundation/grid/TDBGrid.h"
#include "shell/app/ConfigForm.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

QStringList boundBoxes(QWidget &form)
{
    QStringList boxes;
    for (QWidget *w : form.findChildren<QWidget *>())
        if (!BoundBoxes::column(w).isEmpty())
            boxes << w->objectName();
    return boxes;
}

// Boxes of the form whose hint is missing or only repeats the column's name.
QStringList boxesWithoutHint(QWidget &form)
{
    QStringList missing;
    for (const QString &name : boundBoxes(form)) {
        QWidget *box = form.findChild<QWidget *>(name);
        const QString field = BoundBoxes::column(box);
        const QString hint = mdlStatusLine::GetControlHint(&form, box, true);
        if (hint.trimmed().isEmpty() || hint.compare(field, Qt::CaseInsensitive) == 0)
            missing << name + QLatin1Char('=') + field;
    }
    return missing;
}

bool hasGridRow(const QString &formKey, const QString &grid, const QString &field)
{
    auto rs = Recordset::open(*AppDatabases::system(),
                              QStringLiteral("SELECT StatusLine_1 FROM STATUS_LINES_QEN WHERE FormName=? "
                                             "AND ObjectName=? AND ObjectDataField=?"),
                              Recordset::Snapshot, {formKey, grid.toUpper(), field});
    return rs && rs->recordCount() == 1 && !rs->valueAt(0, 0).toString().isEmpty();
}

QStringList gridColumnsWithoutHint(QWidget &form)
{
    QStringList missing;
    for (TDBGrid *grid : form.findChildren<TDBGrid *>())
        for (int c = 0; c < grid->ColumnCount(); ++c) {
            const TDBColumn column = grid->Columns(c);
            if (column.Visible() && !hasGridRow(QStringLiteral("QENPRIMFORMNEW"), grid->objectName(), column.DataField()))
                missing << grid->objectName() + QLatin1Char('.') + column.DataField();
        }
    return missing;
}

} // namespace

// Every box and grid column of both editions of the declaration form has its
// status-line hint, so the status line, the completeness list and the sums name
// the box as the blank does, not by its column.
TEST_F(ProgramHome, EveryBoxOfTheDeclarationFormsHasItsHint)
{
    for (int edition : {0, 1}) {
        changeSettings([edition](ConfigForm &form) { form.optTdFormForm[edition]->setChecked(true); });
        newDocument(0);
        TdFormGeneral *form = declarationForm();
        ASSERT_TRUE(form);
        EXPECT_GT(boundBoxes(*form).size(), 150) << edition;
        EXPECT_EQ(boxesWithoutHint(*form), QStringList()) << form->objectName().toStdString();
        EXPECT_EQ(gridColumnsWithoutHint(*form), QStringList()) << form->objectName().toStdString();
        // The hint names the box and says what goes into it.
        EXPECT_EQ(mdlStatusLine::GetControlHint(form, box<QLineEdit>("tExporter_3")),
                  u("ИНН отправителя (графа 2). 10 цифр для организации, 12 для индивидуального предпринимателя"));
        EXPECT_EQ(mdlStatusLine::GetControlHint(form, box<QLineEdit>("tDate_1"), true), u("Дата составления (графа 54)"));
        closeDocumentWindows();
    }
}

// The boxes of the new-document dialog and the editable columns of the journal have their hints too.
TEST_F(ProgramHome, NewDocumentBoxesAndJournalColumnsHaveHints)
{
    QStringList missing;
    int boxes = 0;
    frmNewDoc::setAnswerer([&](frmNewDoc &dialog) {
        boxes = boundBoxes(dialog).size();
        missing = boxesWithoutHint(dialog);
        dialog.SetJournal(0);
        dialog.cmdOK_Click();
    });
    trigger("mnuFileOpen_0");
    frmNewDoc::setAnswerer({});
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(missing, QStringList());
    for (const char *field : {"ND", "ExternalND", "G07", "N_BLANK", "STATIONOFF", "G542", "G504", "G503"})
        EXPECT_TRUE(hasGridRow(QStringLiteral("CHOICEDOCFORM"), QStringLiteral("tdbgChoice"), QString::fromLatin1(field)))
            << field;
}
