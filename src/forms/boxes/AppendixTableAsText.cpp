/*
 * Reads the supplement rows of one key into a snapshot, hands them out as a single text, and
 * replaces them with a single row when the text is set. The key is made of document, box number,
 * goods item and reference field, and the select and the delete build it from the same condition,
 * so what is read is exactly what a write replaces. The form borrows the data object for one modal
 * run: it loads the text, lets the user edit, and writes back once on the way out. A pointer
 * cleared after that write keeps the second closing path from writing again.
 */
#include "forms/boxes/AppendixTableAsText.h"

#include "documents/boxes/TextEditorStateIndication.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DbSteps.h"
#include "documents/session/DocumentSession.h"
#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/ui/mdlAPIUtils.h"
#include "foundation/ui/mdlFormUtilities.h"
#include "shell/settings/ConfigClass.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kClassName = QStringLiteral("AppendixTableAsText");

// The condition of a key's rows; an empty reference field takes the rows without one.
QString keyCondition(const QString &refField)
{
    // The placeholders fix the order of the bound values: ND, GRAPH_NO, G32, then RefFieldName.
    // Callers add the fourth value only when refField is not empty, because the other branch has
    // no placeholder for it.
    return QStringLiteral("ND=? AND GRAPH_NO=? AND G32=? AND ")
        + (refField.isEmpty() ? QStringLiteral("(RefFieldName IS NULL OR RefFieldName='')")
                              : QStringLiteral("RefFieldName=?"));
}

} // namespace

AppendixTableAsText::AppendixTableAsText(Database &db, const QString &nd, int g32, const QString &graphNo,
                                         const QString &refField)
    : m_db(db), m_nd(nd), m_g32(g32), m_graphNo(graphNo), m_refField(refField)
{
    // The outcome of this first read decides whether TextData and setTextData do anything later,
    // so an object whose read failed gives "" and refuses to write.
    m_open = read();
}

AppendixTableAsText::~AppendixTableAsText() = default;

std::unique_ptr<AppendixTableAsText> AppendixTableAsText::ForActiveBox(QWidget *form)
{
    DocumentSession *session = CurrentDocument::Session();
    if (!session)
        return nullptr;
    QString refField;
    QWidget *focused = form ? form->focusWidget() : nullptr;
    const QString column = focused ? BoundBoxes::column(focused) : QString();
    // Only these three columns select rows by reference field. Focus in another column, or no
    // focus at all, leaves refField empty, and the object then works on the rows that have none.
    for (const char *name : {"G3161", "G3160", "NUM_PLOM"})
        if (column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            refField = column;
    return std::make_unique<AppendixTableAsText>(session->database(), session->nd(), session->currentGoods(),
                                                 QStringLiteral("31"), refField);
}

bool AppendixTableAsText::read()
{
    QVariantList values {m_nd, m_graphNo, m_g32};
    if (!m_refField.isEmpty())
        values << m_refField;
    // Ordering by Counter fixes the order in which TextData joins the texts of several rows.
    const QString sql = QStringLiteral("SELECT * FROM GTDBACK WHERE ") + keyCondition(m_refField)
        + QStringLiteral(" ORDER BY Counter");
    return zavUtilitiesDB::OpenRecordsetSafe(m_db, m_rows, sql, QStringLiteral("при выборке данных ") + kClassName,
                                             false, Recordset::Snapshot, false, values);
}

QString AppendixTableAsText::TextData() const
{
    if (!m_open || !m_rows)
        return QString();
    QStringList texts;
    // The column is looked up once, outside the loop. An opened key with no rows skips the loop
    // and joins to an empty string.
    const int field = m_rows->fieldIndex(QStringLiteral("TEXT"));
    for (int row = 0; row < m_rows->recordCount(); ++row)
        texts << m_rows->valueAt(row, field).toString();
    return texts.join(kCrLf);
}

bool AppendixTableAsText::setTextData(const QString &text)
{
    if (!m_open)
        return false;
    const QString place = QStringLiteral("при сохранении текста");
    QVariantList key {m_nd, m_graphNo, m_g32};
    if (!m_refField.isEmpty())
        key << m_refField;
    bool written = false;
    {
        // The inner block ends the transaction object's life before an error is shown and before
        // the rows are read again.
        DbSteps::Transaction transaction(m_db);
        // The chain stops at the first failure, so commit is reached only after both the delete
        // and the insert succeeded. An empty reference field is stored as null, which keyCondition
        // finds again through its IS NULL branch.
        written = transaction.isOpen()
            && DbSteps::Run(m_db, QStringLiteral("DELETE FROM GTDBACK WHERE ") + keyCondition(m_refField), key, place)
            && DbSteps::Run(m_db,
                            QStringLiteral("INSERT INTO GTDBACK (ND, G32, RefFieldName, GRAPH_NO, TEXT) "
                                           "VALUES (?, ?, ?, ?, ?)"),
                            {m_nd, m_g32, m_refField.isEmpty() ? DbTypes::null() : QVariant(m_refField), m_graphNo,
                             text},
                            place)
            && transaction.commit();
    }
    if (!written)
        ErrorHandle::ShowPendingError(place);
    PendingError::clear();
    // The snapshot still holds the rows from before the write, so it is read again for TextData to
    // give the current text. This happens after a refused write too.
    read();
    return written;
}

bool AppendixTableAsText::EditorShow(QWidget *parent)
{
    AppendixTableAsTextForm form(parent ? parent : QApplication::activeWindow());
    return form.ShowEditor(this);
}

// --- the editor window ---

AppendixTableAsTextForm::AppendixTableAsTextForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AppendixTableAsTextForm"));
    setWindowTitle(QStringLiteral("Дополнение"));
    txtData = new QPlainTextEdit(this);
    txtData->setObjectName(QStringLiteral("txtData"));
    fraTextEditorState = new QFrame(this);
    fraTextEditorState->setObjectName(QStringLiteral("fraTextEditorState"));
    auto *state = new QHBoxLayout(fraTextEditorState);
    // The tags stand in the order of the arguments of m_TextEditorState_Indicate, since label i
    // shows number i. A change here needs the same change there.
    static const char *const tags[] = {"Строка:", "из", "Столбец:", "из", "Знак:", "Всего:", "Выделено:"};
    for (int i = 0; i < 7; ++i) {
        lblTextEditorStateTag[i] = new QLabel(QString::fromUtf8(tags[i]), fraTextEditorState);
        lblTextEditorStateTag[i]->setObjectName(QStringLiteral("lblTextEditorStateTag_%1").arg(i));
        lblTextEditorState[i] = new QLabel(fraTextEditorState);
        lblTextEditorState[i]->setObjectName(QStringLiteral("lblTextEditorState_%1").arg(i));
        state->addWidget(lblTextEditorStateTag[i]);
        state->addWidget(lblTextEditorState[i]);
    }
    state->addStretch(1);
    cmdClose = new QPushButton(QStringLiteral("Закрыть"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Without this, Enter could press the button from elsewhere in the dialog.
    cmdClose->setAutoDefault(false);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(fraTextEditorState, 1);
    bottom->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(txtData, 1);
    layout->addLayout(bottom);
    resize(640, 420);
}

AppendixTableAsTextForm::~AppendixTableAsTextForm() = default;

bool AppendixTableAsTextForm::ShowEditor(AppendixTableAsText *DataProv)
{
    m_provider = DataProv;
    if (m_provider) {
        // The stored CR LF becomes a single LF for the editor, and Form_Unload turns it back.
        // "A\r\nB" is shown as two lines and is written as "A\r\nB" again.
        txtData->setPlainText(QString(m_provider->TextData()).replace(kCrLf, QStringLiteral("\n")));
        mdlAPIUtils::SetEditUpperCase(txtData, ConfigClass::AlwaysUpCase());
        m_placement = mdlFormUtilities::GridSettingsRegistryPath(objectName(), windowTitle());
        mdlFormUtilities::RestoreFormPlacement(this, m_placement);
        m_indicator = new TextEditorStateIndication(this);
        connect(m_indicator, &TextEditorStateIndication::Indicate, this,
                &AppendixTableAsTextForm::m_TextEditorState_Indicate);
        m_indicator->InitWithTextBox(txtData);
        // This blocks until the window is answered. A close that goes through done has already run
        // Form_Unload when it returns.
        DialogSeam::Answerers<AppendixTableAsTextForm>::run(*this);
    }
    Form_Unload(); // a window left without an answer still writes what it holds
    return true;
}

void AppendixTableAsTextForm::m_TextEditorState_Indicate(int LineNumber, int LineCount, int ColNumber, int ColCount,
                                                         int TextPos, int TextLen, int SelLen)
{
    const int numbers[] = {LineNumber, LineCount, ColNumber, ColCount, TextPos, TextLen, SelLen};
    for (int i = 0; i < 7; ++i)
        lblTextEditorState[i]->setText(QString::number(numbers[i]));
}

void AppendixTableAsTextForm::done(int result)
{
    // The text is written before the base class hides the window and ends the modal run, so the
    // caller finds the new rows when EditorShow returns.
    Form_Unload();
    QDialog::done(result);
}

// The text is always written: the window has no cancel.
void AppendixTableAsTextForm::Form_Unload()
{
    if (!m_provider)
        return;
    m_provider->setTextData(txtData->toPlainText().replace(QLatin1Char('\n'), kCrLf));
    // Clearing the pointer marks the work as done: Form_Unload is reached from done and again from
    // ShowEditor, and the second call returns at once.
    m_provider = nullptr;
    mdlFormUtilities::SaveFormPlacement(this, m_placement);
    delete m_indicator;
    m_indicator = nullptr;
}
