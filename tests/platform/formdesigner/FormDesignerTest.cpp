/*
 * Drives the document editor through its static NewDoc call, on a form set of three files: field
 * bindings, page layout and empty document. The fixture writes them into a temporary program
 * folder. Scripted answerers stand in for the user, so a test's lambda runs while NewDoc has the
 * editor open, and closes it itself. The outcome is read from the XML passed by reference, the
 * editor's own state, and the messages that ScriptedAnswerer catches. The answerers are static and
 * outlast a test, so TearDown has to clear them.
 */
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include "foundation/system/AppFolders.h"
#include "foundation/ui/frmAskParams.h"
#include "platform/formdesigner/TDForm.h"
#include "platform/formdesigner/frmLydEditor.h"
#include "platform/printprocessor/PageOutput.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// Binds field names to element paths below the root. The numbers in brackets count from one, so
// Document[2] is the second row. Номер alone is required, and the test of the refused closing
// depends on that.
const QByteArray kConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<designer root="Inventory">
 <field name="Номер" element="Number" required="1"/>
 <field name="Документы.Наименование.1" element="Documents/Document[1]/Name"/>
 <field name="Документы.Наименование.2" element="Documents/Document[2]/Name"/>
</designer>
)";

// The field names have to match those of kConfig, since the name is the one link between a place
// on the sheet and an element. The tests expect Номер to be current at opening and the first name
// to follow on Tab.
const QByteArray kLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<form>
 <page name="MAIN" width="210" height="297">
  <caption x="10" y="10" w="100" h="6" size="10">ОПИСЬ ДОКУМЕНТОВ</caption>
  <field name="Номер" x="120" y="10" w="40" h="6" size="10"/>
  <field name="Документы.Наименование.1" x="10" y="30" w="150" h="6" size="9"/>
  <field name="Документы.Наименование.2" x="10" y="40" w="150" h="6" size="9"/>
 </page>
</form>
)";

// Number is present but empty, and Documents has no rows. A caller that passes an empty string
// therefore starts with the required field unfilled.
const QString kEmpty = QStringLiteral("<Inventory><Number></Number><Documents/></Inventory>");

void writeFile(const QString &path, const QByteArray &bytes)
{
    // QFile::open creates a file but not its folder, so the Forms folder has to be made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // ASSERT_TRUE needs a function returning void, and it leaves this helper only: the failure is
    // recorded, but the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The answer typed into the field's input box: a text, or nothing for Cancel.
void answerInput(std::optional<QString> text)
{
    // The text is captured by value because the box opens later, after this function has returned.
    // The answerer stays in force until another one replaces it or TearDown clears it.
    frmAskParams::setAnswerer([text](frmAskParams &box) {
        if (!text) {
            box.CancelButton->click();
            return;
        }
        box.Text1.at(1)->setText(*text);
        box.OKButton->click();
    });
}

// A program folder with the inventory's form set.
class FormDesigner : public ::testing::Test
{
protected:
    void SetUp() override
    {
        before = AppFolders::programDir();
        AppFolders::setProgramDir(home.path());
        writeFile(forms(QStringLiteral("qnTest.cfg.xml")), kConfig);
        writeFile(forms(QStringLiteral("qnTest.lyd")), kLayout);
        writeFile(forms(QStringLiteral("qnTest.clr.xml")), kEmpty.toUtf8());
    }
    void TearDown() override
    {
        // The function installed by edit() refers to that call's local variables, so it must not
        // stay installed for a later test. An empty function removes it.
        frmLydEditor::setAnswerer({});
        frmAskParams::setAnswerer({});
        AppFolders::setProgramDir(before);
    }
    QString forms(const QString &name) const { return home.filePath(QStringLiteral("Forms/") + name); }

    // Runs the editor with the answerer and gives NewDoc's result.
    bool edit(QString &xml, frmLydEditor::Answerer answerer)
    {
        // Starts as false on each call, so after a NewDoc that fails before opening the editor,
        // editorShown is false even if an earlier call had opened one.
        bool shown = false;
        frmLydEditor::setAnswerer([&](frmLydEditor &form) {
            shown = true;
            answerer(form);
        });
        // The first argument is the common prefix of the three file names, here qnTest. The xml
        // argument works both ways: it brings the document in, and takes the edited one out when
        // the result is true.
        const bool result = frmLydEditor::NewDoc(QStringLiteral("qnTest"), xml, QStringLiteral("1"), QString(), false, QString());
        editorShown = shown;
        return result;
    }

    // Types text into the named field through the field edit box.
    static void fill(frmLydEditor &form, const QString &field, const QString &text)
    {
        // The order matters: Return opens the input box for whichever field is current, and the
        // box is answered during the key click itself. Both the field and the answer must be in
        // place before it.
        form.DocEditor->setCurrentField(field);
        answerInput(text);
        QTest::keyClick(form.DocEditor, Qt::Key_Return);
    }

    TempHome home;
    QString before;
    bool editorShown = false;
};

// Passes no XML, so the editor works on the empty document of the form set. Layout commands are
// checked twice, because a disabled command must also refuse when it is run directly.
TEST_F(FormDesigner, TheEditorOpensWithViewingCommandsOnAndLayoutEditingOff)
{
    QString xml;
    edit(xml, [](frmLydEditor &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Заполнение документа"));
        EXPECT_EQ(form.InsOwr->text(), QStringLiteral("ВСТ"));
        for (int on : {TDForm::Print, TDForm::Preview, TDForm::NextField})
            EXPECT_TRUE(form.DocEditor->isCommandEnabled(on)) << on;
        for (int off : {TDForm::MoveField, TDForm::ResizeField, TDForm::AddField, TDForm::DeleteField,
                        TDForm::FieldProperties, TDForm::SaveLayout}) {
            EXPECT_FALSE(form.DocEditor->isCommandEnabled(off)) << off;
            EXPECT_FALSE(form.DocEditor->runCommand(off)) << off;
        }
        EXPECT_EQ(form.DocEditor->currentField(), QStringLiteral("Номер"));
        // Tab walks the fields and the status bar names the field reached
        QTest::keyClick(form.DocEditor, Qt::Key_Tab);
        EXPECT_EQ(form.DocEditor->currentField(), QStringLiteral("Документы.Наименование.1"));
        EXPECT_EQ(form.lblStatus->text(), QStringLiteral("Документы.Наименование.1"));
        form.reject();
    });
    // Without this check the test would pass with no editor opened, since the expectations in the
    // lambda would simply not run.
    EXPECT_TRUE(editorShown);
}

TEST_F(FormDesigner, AnEditedDocumentComesBackWithTheNewValues)
{
    // Number is already filled, so the required field does not stop accept(). Documents has no
    // rows, which makes the edit of row 2 create both rows.
    QString xml = QStringLiteral("<Inventory>\r\n<Number>7</Number>\r\n<Documents/>\r\n</Inventory>");
    ASSERT_TRUE(edit(xml, [](frmLydEditor &form) {
        EXPECT_EQ(form.DocEditor->data().value(QStringLiteral("Номер")), QStringLiteral("7"));
        fill(form, QStringLiteral("Документы.Наименование.2"), QStringLiteral("Инвойс"));
        form.accept();
    }));
    // A value that was not edited has to survive the round trip.
    EXPECT_TRUE(xml.contains(QStringLiteral("<Number>7</Number>"))) << qPrintable(xml);
    // the second document row is made with an empty first one before it
    EXPECT_TRUE(xml.contains(QRegularExpression(QStringLiteral("<Documents>\\s*<Document/>\\s*<Document>\\s*<Name>Инвойс</Name>"))))
        << qPrintable(xml);
}

// Covers both sources of the document. With an empty string the editor shows the form set's own
// document, yet the caller's string stays empty. With a given document, the text must come back
// character for character, without a Documents element being added to it.
TEST_F(FormDesigner, ClosingWithoutChangesLeavesTheCallersXml)
{
    QString xml;
    EXPECT_FALSE(edit(xml, [](frmLydEditor &form) { form.reject(); }));
    EXPECT_TRUE(xml.isEmpty());
    // the empty document was loaded from the form set
    QString given = QStringLiteral("<Inventory><Number>5</Number></Inventory>");
    EXPECT_FALSE(edit(given, [](frmLydEditor &form) {
        EXPECT_EQ(form.DocEditor->data().value(QStringLiteral("Номер")), QStringLiteral("5"));
        form.reject();
    }));
    EXPECT_EQ(given, QStringLiteral("<Inventory><Number>5</Number></Inventory>"));
}

// The empty document's Russian texts come through in either of its encodings.
TEST_F(FormDesigner, TheEmptyDocumentIsReadInItsOwnEncoding)
{
    // The same text is expected from all four files below, whatever bytes they hold.
    const QString number = QStringLiteral("б/н");
    // Two files are in UTF-8 and two in windows-1251, each with and without a declaration. In
    // windows-1251 the bytes E1 and ED are б and н. E1 followed by a slash is not valid UTF-8, so
    // the undeclared file can be told apart by its bytes. A hex escape in C++ runs on through any
    // hex digits after it; the slash and the angle bracket end these two in the right place.
    const QByteArray files[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Inventory><Number>" + number.toUtf8() + "</Number></Inventory>",
        "<Inventory><Number>" + number.toUtf8() + "</Number></Inventory>",
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?><Inventory><Number>\xe1/\xed</Number></Inventory>",
        "<Inventory><Number>\xe1/\xed</Number></Inventory>",
    };
    for (const QByteArray &bytes : files) {
        writeFile(forms(QStringLiteral("qnTest.clr.xml")), bytes);
        QString xml;
        edit(xml, [&](frmLydEditor &form) {
            EXPECT_EQ(form.DocEditor->data().value(QStringLiteral("Номер")), number) << bytes.toStdString();
            form.reject();
        });
        EXPECT_TRUE(editorShown);
    }
}

TEST_F(FormDesigner, AFieldEditKeepsTheValueOnAnEmptyOrCancelledAnswer)
{
    // An empty string means OK pressed on a cleared box, and no value means Cancel. Both have to
    // leave the old text, so this box cannot be used to clear a field.
    struct Case { std::optional<QString> answer; QString expected; };
    const Case cases[] = {
        {QString(), QStringLiteral("Паспорт")},
        {std::nullopt, QStringLiteral("Паспорт")},
        {QStringLiteral("Контракт"), QStringLiteral("Контракт")},
    };
    for (const Case &c : cases) {
        QString xml = QStringLiteral("<Inventory><Number>1</Number><Documents><Document><Name>Паспорт</Name></Document></Documents></Inventory>");
        edit(xml, [&](frmLydEditor &form) {
            QString prompt;
            form.DocEditor->setCurrentField(QStringLiteral("Документы.Наименование.1"));
            // Installed directly instead of through answerInput, because this test also reads the
            // prompt and the default text from the box before answering it.
            frmAskParams::setAnswerer([&](frmAskParams &box) {
                prompt = box.cParams.value(0);
                EXPECT_EQ(box.Text1.at(1)->text(), QStringLiteral("Паспорт")); // the value is the default
                if (!c.answer) {
                    box.CancelButton->click();
                    return;
                }
                box.Text1.at(1)->setText(*c.answer);
                box.OKButton->click();
            });
            QTest::keyClick(form.DocEditor, Qt::Key_Return);
            // Also proves that the box was opened: prompt would still be empty otherwise, and the
            // two cases that keep the value would pass without any question asked.
            EXPECT_EQ(prompt, QStringLiteral("Документы.Наименование.1"));
            EXPECT_EQ(form.DocEditor->data().value(QStringLiteral("Документы.Наименование.1")), c.expected);
            // True for Контракт alone. An absent answer stops at the first operand, so the
            // optional is not dereferenced when it is empty.
            EXPECT_EQ(form.DocEditor->changed(), c.answer && !c.answer->isEmpty());
            form.reject();
        });
    }
}

// A closing the designer refuses (a required field is empty) keeps the
// document changed, so the next closing takes the changes over again and
// the caller gets them.
TEST_F(FormDesigner, ARefusedClosingKeepsTheChangesForTheNextOne)
{
    // An empty string brings in kEmpty, whose Number is blank. That is what makes the first
    // closing fail.
    QString xml;
    ASSERT_TRUE(edit(xml, [](frmLydEditor &form) {
        fill(form, QStringLiteral("Документы.Наименование.1"), QStringLiteral("Паспорт"));
        // This closing is refused and the lambda carries on with the same open form. Filling the
        // name had made that field current, so finding Номер current afterwards shows that the
        // refusal moved the user to the field to fill.
        form.reject();
        EXPECT_TRUE(form.DocEditor->changed());
        EXPECT_EQ(form.DocEditor->currentField(), QStringLiteral("Номер"));
        EXPECT_EQ(form.lblStatus->text(), QStringLiteral("Не заполнено поле «Номер»"));
        fill(form, QStringLiteral("Номер"), QStringLiteral("12"));
        // With Номер filled, reject() succeeds and still hands over the edits: edit() returns true
        // and both values are in the XML. Closing this way does not discard changes.
        form.reject();
        EXPECT_FALSE(form.DocEditor->changed());
    }));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Number>12</Number>"))) << qPrintable(xml);
    EXPECT_TRUE(xml.contains(QStringLiteral("<Name>Паспорт</Name>"))) << qPrintable(xml);
}

TEST_F(FormDesigner, AMissingOrBrokenFormSetIsShownAndNoEditorOpens)
{
    // With no bytes the file is absent; with an empty array it exists but has zero length, which
    // gives a different message. The message is compared as a beginning, so details after it may
    // vary.
    struct Case { QString file; std::optional<QByteArray> bytes; QString message; };
    const Case cases[] = {
        {QStringLiteral("qnTest.lyd"), std::nullopt, QStringLiteral("Ошибка: не найден файл ") + forms(QStringLiteral("qnTest.lyd"))},
        {QStringLiteral("qnTest.cfg.xml"), std::nullopt, QStringLiteral("Ошибка: не найден файл ") + forms(QStringLiteral("qnTest.cfg.xml"))},
        {QStringLiteral("qnTest.clr.xml"), QByteArray(), QStringLiteral("Ошибка при загрузке данных из файла ") + forms(QStringLiteral("qnTest.clr.xml"))},
        {QStringLiteral("qnTest.cfg.xml"), QByteArray("<designer><field name=\"A\"/></designer>"), QStringLiteral("Ошибка в файле настройки формы")},
        {QStringLiteral("qnTest.lyd"), QByteArray("<form><page"), QStringLiteral("Ошибка в файле")},
        {QStringLiteral("qnTest.clr.xml"), QByteArray("<Inventory><Number>"), QStringLiteral("Данные документа не являются XML")},
        {QStringLiteral("qnTest.clr.xml"), QByteArray("<Notice/>"), QStringLiteral("Данные документа не подходят к форме")},
    };
    for (const Case &c : cases) {
        // Writes the complete form set again, so that each case has one bad file and not those of
        // the cases before it.
        SetUp();
        QFile::remove(forms(c.file));
        if (c.bytes)
            writeFile(forms(c.file), *c.bytes);
        // Made anew for each case, so the single text counted below belongs to this case.
        ScriptedAnswerer answers({1});
        QString xml;
        EXPECT_FALSE(edit(xml, [](frmLydEditor &form) { form.reject(); })) << qPrintable(c.file);
        EXPECT_FALSE(editorShown) << qPrintable(c.file);
        EXPECT_TRUE(xml.isEmpty());
        ASSERT_EQ(answers.texts().size(), 1) << qPrintable(c.file);
        EXPECT_TRUE(answers.texts().first().startsWith(c.message)) << qPrintable(answers.texts().first());
        // Compares just the style bits under the mask with the critical kind; other bits of the
        // style do not affect the result.
        EXPECT_EQ(answers.shown().first().style & 0x70, int(MessageSeam::Critical));
    }
}

TEST_F(FormDesigner, PrintAndPreviewShowTheFilledSheet)
{
    QString xml = QStringLiteral("<Inventory><Number>44</Number></Inventory>");
    const QString pdfPath = home.filePath(QStringLiteral("out.pdf"));
    edit(xml, [&](frmLydEditor &form) {
        QVector<PrintedPage> previewed;
        // The runner takes the place of the preview window and copies the pages out, which lets
        // them be examined after the command has returned.
        form.DocEditor->setPreviewRunner([&](TDForm &f) { previewed = f.pages(); });
        EXPECT_TRUE(form.DocEditor->runCommand(TDForm::Preview));
        ASSERT_EQ(previewed.size(), 1);
        // The lookup gives a null pointer for a name the page lacks, so it is checked before the
        // text is read.
        ASSERT_NE(previewed.first().field(QStringLiteral("Номер")), nullptr);
        EXPECT_EQ(previewed.first().field(QStringLiteral("Номер"))->text, QStringLiteral("44"));
        PdfOutput pdf(pdfPath);
        // The form is given the address of a local object, so printing has to happen while pdf is
        // alive, inside this lambda.
        form.DocEditor->setOutput(&pdf);
        EXPECT_TRUE(form.DocEditor->runCommand(TDForm::Print));
        // the program's own preview window leaves no test waiting for it
        form.DocEditor->setPreviewRunner({});
        EXPECT_TRUE(form.DocEditor->runCommand(TDForm::Preview));
        form.reject();
    });
    // Opened after the editor has closed and the PdfOutput is gone. A PDF file begins with the
    // signature %PDF, which tells it from an empty or partial file.
    QFile pdf(pdfPath);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
}

// The output path lies in a folder that does not exist, so printing cannot start. The command must
// return false, show one message and leave the value 44 in the open document.
TEST_F(FormDesigner, APrinterFaultIsShownAndTheDocumentIsKept)
{
    QString xml = QStringLiteral("<Inventory><Number>44</Number></Inventory>");
    ScriptedAnswerer answers({1});
    edit(xml, [&](frmLydEditor &form) {
        PdfOutput pdf(home.filePath(QStringLiteral("no/such/folder/out.pdf")));
        form.DocEditor->setOutput(&pdf);
        EXPECT_FALSE(form.DocEditor->runCommand(TDForm::Print));
        EXPECT_EQ(form.DocEditor->data().value(QStringLiteral("Номер")), QStringLiteral("44"));
        form.reject();
    });
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().first().startsWith(QStringLiteral("Ошибка печати: "))) << qPrintable(answers.texts().first());
}

// The program's own form sets open on their empty documents, and every field
// of their layouts is bound to an element of the document.
TEST_F(FormDesigner, TheShippedFormSetsBindEveryField)
{
    const QString shipped = QStringLiteral(ZILMOR_PRINT_FIXTURES "/../../../../resources/Forms");
    for (const QString &prefix : {QStringLiteral("qnInventory"), QStringLiteral("DesNotif_PIResult")}) {
        // QFile::copy does not overwrite an existing file. These prefixes differ from qnTest, so
        // they do not collide with the files written by SetUp.
        for (const QString &suffix : {QStringLiteral(".cfg.xml"), QStringLiteral(".clr.xml"), QStringLiteral(".lyd")})
            ASSERT_TRUE(QFile::copy(shipped + u'/' + prefix + suffix, forms(prefix + suffix))) << qPrintable(prefix + suffix);
        ScriptedAnswerer answers;
        bool shown = false;
        // Set directly because edit() is fixed to the qnTest form set.
        frmLydEditor::setAnswerer([&](frmLydEditor &form) {
            shown = true;
            int count = 0;
            for (const PrintedPage &page : form.DocEditor->pages())
                for (const PrintedField &f : page.fields) {
                    ++count;
                    // setValue reports whether the name could be written, so a layout field
                    // without a binding fails here. Reading the value back shows that it reached
                    // the document.
                    EXPECT_TRUE(form.DocEditor->data().setValue(f.name, QStringLiteral("значение"))) << qPrintable(f.name);
                    EXPECT_EQ(form.DocEditor->data().value(f.name), QStringLiteral("значение")) << qPrintable(f.name);
                }
            // Guards against a layout that loads with few or no fields, when the loops above would
            // check next to nothing.
            EXPECT_GT(count, 5);
            form.reject();
        });
        QString xml;
        // The values set above count as changes, so NewDoc returns true although the form was
        // closed with reject().
        EXPECT_TRUE(frmLydEditor::NewDoc(prefix, xml, QString(), QString(), false, QString())) << qPrintable(prefix);
        EXPECT_TRUE(shown) << qPrintable(prefix);
        EXPECT_TRUE(answers.texts().isEmpty()) << qPrintable(answers.texts().join(u'\n'));
    }
}

} // namespace
