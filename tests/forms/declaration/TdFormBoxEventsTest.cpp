#include "foundation/ui/BoundBoxes.h"
#include "TdFormFixture.h"

#include "documents/boxes/GrafaUtilities.h"
#include "forms/declaration/TdFormBoxEvents.h"
#include "documents/kinds/TdFormBoxHooks.h"
#include "foundation/ui/mdlStatusLine.h"
#include "foundation/ui/FormOptions.h"
#include "foundation/ui/frmAskParams.h"
#include "documents/kinds/BoxRuleHooks.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// The box rules, look-ups and tips the reactions call, recorded.
class TdFormBoxEventsTest : public TdFormFixture
{
protected:
    void SetUp() override
    {
        TdFormFixture::SetUp();
        m_savedHooks = tdFormBoxHooks();
        m_savedRules = boxRuleHooks();
        m_savedChecking = gChecking;
        checkingOn = true;
        auto &s = boxRuleHooks();
        s.ChooseForDeclarationBox = [this](QWidget *, const QString &field) {
            calls << QStringLiteral("choose:") + focusedField() + (gChoiceInProgress ? "+choosing" : "") + field;
        };
        s.GrafaTableDialog = [this](QWidget *box, int) { calls << QStringLiteral("table:") + fieldOf(box); };
        s.AutoFillGrafa = [this](QWidget *, const QString &field, int mode) {
            calls << QStringLiteral("fill:%1/%2").arg(field).arg(mode);
        };
        s.FillGrafa18_21 = [this](QWidget *) { calls << QStringLiteral("18_21"); };
        s.AutoGrafa06 = [this] { calls << QStringLiteral("places"); };
        auto &h = tdFormBoxHooks();
        h.MoveDocumentToJournal = [this](int kind) { calls << QStringLiteral("move:%1").arg(kind); };
        h.CheckDestinationCustoms = [this](const QString &country, const QString &station, const QString &place,
                                           const QString &office) {
            calls << QStringLiteral("destination:%1|%2|%3|%4").arg(country, station, place, office);
        };
        h.CheckUniqueRefNumber = [this](int, const QString &, const QString &column, QWidget *, const QString &, int) {
            calls << QStringLiteral("unique:") + column;
        };
        h.CheckUniqueValue = h.CheckUniqueRefNumber;
        h.CheckTnvedCode = [this](const QString &code, bool, const QDate &) { calls << QStringLiteral("tnved:") + code; };
        h.AutoGrafaTotalWeight = [this](bool) { calls << QStringLiteral("total gross"); };
        h.AutoGrafaTotalNetWeight = [this](bool) { calls << QStringLiteral("total net"); };
    }

    void TearDown() override
    {
        frmAskParams::setAnswerer({});
        tdFormBoxHooks() = m_savedHooks;
        boxRuleHooks() = m_savedRules;
        gChecking = m_savedChecking;
        gChoiceInProgress = false;
        TdFormFixture::TearDown();
    }

    TdFormGeneral &openActive(int goodsCount = 1)
    {
        addDeclaration(goodsCount);
        TdFormGeneral &f = open();
        QApplication::setActiveWindow(&f);
        f.activateWindow();
        return f;
    }

    QWidget *box(const char *name) { return form->control(QString::fromLatin1(name)); }
    static QString fieldOf(QWidget *w) { return w ? BoundBoxes::column(w) : QString(); }
    static QString focusedField() { return fieldOf(QApplication::focusWidget()); }

    // Types into the box of that name.
    void type(const char *name, const QString &keys)
    {
        ASSERT_TRUE(box(name)) << name;
        ::type(box(name), keys);
    }
    void focus(const char *name) { box(name)->setFocus(); }
    void key(const char *name, Qt::Key k) { QTest::keyClick(box(name), k); }

    bool &checkingOn = gChecking;
    QStringList calls;

private:
    TdFormBoxHooks m_savedHooks;
    BoxRuleHooks m_savedRules;
    bool m_savedChecking = false;
};

} // namespace

// --- box 1 ---

TEST_F(TdFormBoxEventsTest, ProcedureAndTypeCodesMoveTheDeclarationToTheirJournal)
{
    struct Case { const char *box; const char *typed; const char *move; };
    const Case cases[] {
        {"Gr01_2", "мтт", "move:2"}, // lower case still names the international transit
        {"Gr01_2", "ВТТ", ""},
        {"Gr01_0", "им", "move:1"},
    };
    openActive();
    box("Gr01_2")->show();
    for (const Case &c : cases) {
        calls.clear();
        type(c.box, s(c.typed));
        focus("Gr06");
        EXPECT_EQ(calls.join(QLatin1Char(' ')), QString::fromLatin1(c.move)) << c.box << " " << c.typed;
    }
    // Passing through after the save moves nothing.
    form->OnSave();
    calls.clear();
    focus("Gr01_0");
    focus("Gr06");
    EXPECT_TRUE(calls.isEmpty());
}

// --- box 40 ---

TEST_F(TdFormBoxEventsTest, DocumentNumberWithoutTypeIsReportedUnlessTheTypeBoxIsNext)
{
    struct Case { const char *number; const char *type; const char *next; const char *message; };
    const Case cases[] {
        {"123", "", "Gr40_3", ""},
        {"123", "", "Gr06", "Не указан тип документа."},
        {"", "01", "Gr06", "Не указан номер документа."},
        {"123", "01", "Gr06", ""},
    };
    openActive();
    for (const Case &c : cases) {
        qobject_cast<QLineEdit *>(box("Gr40_3"))->setText(s(c.type));
        type("Gr40_0", s(c.number));
        qobject_cast<QLineEdit *>(box("Gr40_0"))->setText(s(c.number));
        const int before = int(answers.texts().size());
        focus(c.next);
        EXPECT_EQ(answers.texts().mid(before).join(QString()), s(c.message)) << c.number << "/" << c.type << "/" << c.next;
    }
    // Leaving a filled type box for anything but the number asks for the number.
    qobject_cast<QLineEdit *>(box("Gr40_0"))->clear();
    qobject_cast<QLineEdit *>(box("Gr40_3"))->setText(QStringLiteral("09"));
    focus("Gr40_3");
    const int before = int(answers.texts().size());
    focus("Gr06");
    EXPECT_EQ(answers.texts().mid(before), QStringList {s("Не указан номер документа.")});
    EXPECT_EQ(answers.shown().last().style, MessageSeam::Exclamation);
}

// --- carrier and representative ---

TEST_F(TdFormBoxEventsTest, ShortCarrierCountryIsReportedOnlyWhileCheckingAndNoChoiceRuns)
{
    struct Case { bool checking; bool choosing; bool message; };
    const Case cases[] {{true, false, true}, {false, false, false}, {true, true, false}};
    openActive();
    for (const Case &c : cases) {
        checkingOn = c.checking;
        gChoiceInProgress = c.choosing;
        type("tTransporter_3", QStringLiteral("RU"));
        const int before = int(answers.texts().size());
        focus("Gr06");
        EXPECT_EQ(answers.texts().mid(before).join(QString()),
                  c.message ? s("Поле 'Код страны перевозчика' должно быть обязательно заполнено.") : QString())
            << c.checking << c.choosing;
    }
}

TEST_F(TdFormBoxEventsTest, CarrierInnIsConfirmedOnceAndAskedAgainAfterCancelOrMismatch)
{
    openActive();
    QStringList answersTyped; // "" cancels
    int asked = 0;
    frmAskParams::setAnswerer([&](frmAskParams &f) {
        ++asked;
        const QString answer = answersTyped.isEmpty() ? QString() : answersTyped.takeFirst();
        if (answer.isEmpty()) {
            f.CancelButton->click();
        } else {
            f.Text1.at(1)->setText(answer);
            f.OKButton->click();
        }
    });
    auto leaveInn = [this] {
        focus("tTransporter_0");
        focus("Gr06");
    };
    type("tTransporter_0", QStringLiteral("7701234567"));
    answersTyped << QStringLiteral("7701234567");
    focus("Gr06");
    EXPECT_EQ(asked, 1);
    leaveInn();
    EXPECT_EQ(asked, 1) << "a confirmed INN is not asked again";

    type("tTransporter_0", QStringLiteral("7709999999"));
    answersTyped << QStringLiteral("7700000000");
    focus("Gr06");
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(answers.texts().last(), s("При вводе кода ИНН допущена ошибка"));
    answersTyped << QString(); // cancel
    leaveInn();
    EXPECT_EQ(asked, 3) << "a mismatch asks again";
    leaveInn();
    EXPECT_EQ(asked, 4) << "a cancelled confirmation asks again";
    EXPECT_EQ(form->findChild<TdFormBoxEvents *>()->carrierInnMemo(), QString());

    checkingOn = false;
    leaveInn();
    EXPECT_EQ(asked, 4);
}

TEST_F(TdFormBoxEventsTest, TypingTheRepresentativeForgetsTheChosenForwarder)
{
    openActive();
    form->ExpeditorIdMemo = 42;
    qobject_cast<QPlainTextEdit *>(box("tTransporter_8"))->setPlainText(QStringLiteral("из выбора"));
    EXPECT_EQ(form->ExpeditorIdMemo, 42) << "the program's own writing keeps it";
    type("tTransporter_8", QStringLiteral("ООО"));
    EXPECT_EQ(form->ExpeditorIdMemo, 0);
}

// --- weights ---

TEST_F(TdFormBoxEventsTest, NetAboveGrossOffersASwapEvenWithoutAChange)
{
    openActive();
    auto *gross = qobject_cast<QLineEdit *>(box("tWeight_0"));
    auto *net = qobject_cast<QLineEdit *>(box("tWeight_1"));
    gross->setText(QStringLiteral("10"));
    net->setText(QStringLiteral("25"));
    gross->setModified(false);
    net->setModified(false);
    answers.push(MessageSeam::No);
    focus("tWeight_0");
    focus("Gr06");
    EXPECT_EQ(answers.texts(), QStringList {s("Вес брутто меньше веса нетто!\nПоменять местами?")});
    EXPECT_EQ(gross->text(), QStringLiteral("10"));
    EXPECT_TRUE(calls.isEmpty()) << "no totals for an unchanged weight";

    answers.push(MessageSeam::Yes);
    type("tWeight_0", QStringLiteral("5"));
    focus("Gr06");
    EXPECT_EQ(gross->text(), QStringLiteral("25"));
    EXPECT_EQ(net->text(), QStringLiteral("5"));
    EXPECT_EQ(calls, QStringList {QStringLiteral("total gross")});
    EXPECT_EQ(answers.unexpected(), 0);
}

// --- one heaviest goods item ---

TEST_F(TdFormBoxEventsTest, OneHeaviestItemModeRemindsWithOneItemAndNeedsTheOthersDeleted)
{
    openActive(1);
    auto *check = qobject_cast<QCheckBox *>(box("chkOnlyOneGds"));
    ASSERT_TRUE(check);
    check->click();
    EXPECT_TRUE(check->isChecked());
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().first().startsWith(s("Не забудьте заполнить\n")));
    EXPECT_EQ(answers.shown().first().style, MessageSeam::Information);

    answers.push(MessageSeam::Yes);
    check->click();
    EXPECT_EQ(answers.texts().last(), s("Пересчитать итоги количества, стоимости и веса товаров?"));
    EXPECT_EQ(calls, (QStringList {QStringLiteral("fill:G05/0"), QStringLiteral("fill:G35_NTF/0"),
                                   QStringLiteral("fill:G222/0")}));

    // Several items: the heaviest is kept only when the user lets the others go.
    tdFormBoxHooks().SaveAndCountGoods = [](QWidget *) { return 3; };
    bool keep = false;
    tdFormBoxHooks().KeepHeaviestGoods = [&keep](QWidget *) { return keep; };
    check->click();
    EXPECT_FALSE(check->isChecked());
    EXPECT_TRUE(answers.texts().last().startsWith(s("Перед включением режима")));
    keep = true;
    const int before = int(answers.texts().size());
    check->click();
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(answers.texts().size(), before);
}

// --- F5 and double clicks ---

TEST_F(TdFormBoxEventsTest, F5RebuildsTransportBoxesAndOnlyOffersTheSubTableElsewhere)
{
    openActive();
    focus("Gr18_1");
    key("Gr18_1", Qt::Key_F5);
    EXPECT_EQ(calls, (QStringList {QStringLiteral("table:G182"), QStringLiteral("fill:G183/0"), QStringLiteral("18_21")}));
    calls.clear();
    focus("tTnvedCode");
    key("tTnvedCode", Qt::Key_F5);
    EXPECT_EQ(calls, QStringList {QStringLiteral("table:G33")});
}

TEST_F(TdFormBoxEventsTest, DoubleClicksChooseOrRunTheirOwnRoutine)
{
    struct Case { const char *box; const char *call; };
    const Case cases[] {
        {"Gr06", "choose:G06"},
        {"tTransporter_1", "choose:G501+choosing"},
        {"tTransporter_8", "choose:FAGENTNAME+choosing"}, // a box of several lines
        {"tExporter_1", "choose:G022"},
        {"Gr18_0", "table:G181 fill:G183/0 18_21"},
        {"tGoods_1", "table:G318"},
        {"tGoods_18", "table:AddG312"},
        {"RefNumber", ""},
    };
    openActive();
    for (const Case &c : cases) {
        calls.clear();
        focus(c.box);
        auto *lines = qobject_cast<QPlainTextEdit *>(box(c.box));
        QTest::mouseDClick(lines ? lines->viewport() : box(c.box), Qt::LeftButton);
        EXPECT_EQ(calls.join(QLatin1Char(' ')), QString::fromLatin1(c.call)) << c.box;
    }
    EXPECT_FALSE(gChoiceInProgress);
}

// --- dates ---

TEST_F(TdFormBoxEventsTest, TwoDigitYearsOfEveryDateBoxAreShownAndSavedInThisCentury)
{
    const char *const dateBoxes[] {"tDate_1", "tDate_17", "tDate_4", "tDate_13", "tDate_5"};
    openActive();
    for (const char *name : dateBoxes) {
        type(name, QStringLiteral("150324"));
        focus("Gr06");
        EXPECT_EQ(qobject_cast<QLineEdit *>(box(name))->text(), QStringLiteral("15.03.2024")) << name;
    }
    form->OnSave();
    for (const char *column : {"G542", "D50_DATE", "A_DLIC", "DeclContractDate"})
        EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM QENPRIM").arg(QString::fromLatin1(column))).toDate(),
                  QDate(2024, 3, 15))
            << column;
    EXPECT_EQ(value(QStringLiteral("SELECT G441D FROM QENDOP WHERE G32=1")).toDate(), QDate(2024, 3, 15));

    // A year written out as 19yy that the century rule puts in this century is shown as it will be saved.
    type("tDate_17", QStringLiteral("01022030"));
    focus("Gr06");
    EXPECT_EQ(qobject_cast<QLineEdit *>(box("tDate_17"))->text(), QStringLiteral("01.02.2030"));
    type("tDate_17", QStringLiteral("01021930"));
    focus("Gr06");
    EXPECT_EQ(qobject_cast<QLineEdit *>(box("tDate_17"))->text(), QStringLiteral("01.02.2030"));
    type("tDate_17", QStringLiteral("01021950"));
    focus("Gr06");
    EXPECT_EQ(qobject_cast<QLineEdit *>(box("tDate_17"))->text(), QStringLiteral("01.02.1950"));

    type("tDate_1", QStringLiteral("310299"));
    focus("Gr06");
    EXPECT_TRUE(answers.texts().join(QString()).contains(s("Неверная дата")));
}

// --- look-ups on leaving ---

TEST_F(TdFormBoxEventsTest, OfficeCodeBringsItsNameAndDestinationChecks)
{
    tdFormBoxHooks().GetCustomsName = [](const QString &code) {
        return code == QLatin1String("10005020") ? QStringLiteral("  Т/П Москва  ") : QString();
    };
    openActive();
    qobject_cast<QLineEdit *>(box("tCountryCode_2"))->setText(QStringLiteral("RU"));
    type("Gr53_1", QStringLiteral("10005020"));
    focus("Gr06");
    EXPECT_EQ(GrafaUtilities::GetGrafaText(QStringLiteral("G53"), form.get()), s("Т/П Москва"));
    EXPECT_EQ(calls, QStringList {QStringLiteral("destination:RU|||10005020")});

    calls.clear();
    type("tCountryCode_2", QStringLiteral("BY"));
    focus("Gr06");
    EXPECT_EQ(calls, QStringList {QStringLiteral("destination:BY|||10005020")});
    checkingOn = false;
    calls.clear();
    type("tCountryCode_2", QStringLiteral("KZ"));
    focus("Gr06");
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(TdFormBoxEventsTest, CountryTipsFollowTypingAndEnterTakesTheTipWithItsCode)
{
    auto &h = tdFormBoxHooks();
    h.ShowCountryTips = [this](QWidget *, QWidget *b) {
        calls << QStringLiteral("show:") + fieldOf(b);
        box("FrameTips")->show();
    };
    h.FindCountryTip = [this](QWidget *, QWidget *b) { calls << QStringLiteral("find:") + fieldOf(b); };
    h.AcceptTip = [this](QWidget *, QWidget *b, QWidget *code, QWidget *abc2) {
        calls << QStringLiteral("accept:%1>%2,%3").arg(fieldOf(b), fieldOf(code), fieldOf(abc2));
    };
    h.OnLostFocusTwinCodes = [this](QWidget *b) { calls << QStringLiteral("twin:") + fieldOf(b); };
    openActive();
    type("tCountry_1", s("ге"));
    EXPECT_EQ(calls, (QStringList {QStringLiteral("show:G17B"), QStringLiteral("find:G17B"), QStringLiteral("find:G17B")}));
    calls.clear();
    key("tCountry_1", Qt::Key_Return);
    EXPECT_EQ(calls, (QStringList {QStringLiteral("accept:G17B>G17C,G17C_ABC2"), QStringLiteral("twin:G17C")}));
    EXPECT_TRUE(box("FrameTips")->isHidden());

    box("FrameTips")->show();
    focus("tCountry_1");
    focus("Gr06");
    EXPECT_TRUE(box("FrameTips")->isHidden()) << "leaving the box hides the tips";
}

TEST_F(TdFormBoxEventsTest, CommodityCodeWarnsOfATwinItemAndFillsTheAdditionalUnit)
{
    openActive(2);
    type("tTnvedCode", QStringLiteral("8400000002"));
    focus("Gr06");
    EXPECT_TRUE(answers.texts().join(QString()).contains(QStringLiteral("8400000002"))) << answers.texts().join(QString()).toStdString();
    EXPECT_EQ(calls, (QStringList {QStringLiteral("tnved:8400000002"), QStringLiteral("fill:G317A/0")}));

    checkingOn = false;
    form->OnSave();
    calls.clear();
    focus("tTnvedCode");
    focus("Gr06");
    EXPECT_TRUE(calls.isEmpty()) << "an unchanged code fills nothing";
}

TEST_F(TdFormBoxEventsTest, ChangedAmountsAndPlacesRecomputeTheirTotals)
{
    struct Case { const char *box; const char *typed; const char *calls; };
    const Case cases[] {
        {"tPrice_0", "100", "fill:G222/1"},
        {"tPrice_3", "5", "fill:G12/0"},
        {"tNumeric_2", "7", "places"},
        {"RefNumber", "1/2/3", "unique:G07"},
        {"tExporter_4", "AB123", "unique:N_BLANK"},
    };
    openActive();
    for (const Case &c : cases) {
        calls.clear();
        type(c.box, s(c.typed));
        focus("Gr06");
        EXPECT_EQ(calls.join(QLatin1Char(' ')), QString::fromLatin1(c.calls)) << c.box;
        form->OnSave();
        calls.clear();
        focus(c.box);
        focus("Gr06");
        EXPECT_EQ(calls.join(QLatin1Char(' ')), qstrcmp(c.box, "tPrice_3") == 0 ? QStringLiteral("fill:G12/0") : QString())
            << c.box << " unchanged";
    }
}

TEST_F(TdFormBoxEventsTest, CustomsTipsResolveOnEnterAndCloseOnEscape)
{
    auto &h = tdFormBoxHooks();
    h.ShowCustomsTips = [this](QWidget *, QWidget *) {
        calls << QStringLiteral("show");
        box("FrameTips")->show();
    };
    h.FindCustomsTip = [this](QWidget *, QWidget *) { calls << QStringLiteral("find"); };
    h.ResolveCustomsBox = [this](QWidget *, QWidget *name, QWidget *code) {
        calls << QStringLiteral("resolve:%1>%2").arg(fieldOf(name), fieldOf(code));
    };
    openActive();
    type("Gr53_0", s("Мо"));
    EXPECT_EQ(calls, (QStringList {QStringLiteral("show"), QStringLiteral("find"), QStringLiteral("find")}));
    calls.clear();
    key("Gr53_0", Qt::Key_Left); // no letter: nothing is looked up
    EXPECT_TRUE(calls.isEmpty());
    key("Gr53_0", Qt::Key_Return);
    EXPECT_EQ(calls, QStringList {QStringLiteral("resolve:G53>G531")});
    EXPECT_TRUE(box("FrameTips")->isHidden());

    calls.clear();
    key("Gr53_0", Qt::Key_Return); // tips closed: Enter resolves nothing
    EXPECT_TRUE(calls.isEmpty());
    box("FrameTips")->show();
    focus("Gr53_0");
    key("Gr53_0", Qt::Key_Escape);
    EXPECT_TRUE(box("FrameTips")->isHidden());
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(TdFormBoxEventsTest, BoxAOffersAutoFillOnTheStatusLineWhenTheLicenceBoxIsClosed)
{
    QLabel status;
    mdlStatusLine::setStatusLabel(&status);
    openActive();
    qobject_cast<QLineEdit *>(box("GrA_3"))->setText(QStringLiteral("10005020"));
    struct Case { bool licenceHidden; const char *box; bool hint; };
    const Case cases[] {{true, "GrA_4", true}, {true, "GrA_0", true}, {false, "GrA_4", false}, {true, "GrA_3", false}};
    for (const Case &c : cases) {
        box("GrA_1")->setVisible(!c.licenceHidden);
        focus("Gr06");
        mdlStatusLine::SetStatusText(QStringLiteral("Графа А"));
        focus(c.box);
        EXPECT_EQ(status.text().endsWith(s(", F9 - автозаполнение")), c.hint) << c.box;
    }
    mdlStatusLine::setStatusLabel(nullptr);
}

namespace {

TEST_F(TdFormBoxEventsTest, XmlCheckBoxesHandTheirFragmentToTheXmlView)
{
    QList<int> clicked;
    tdFormBoxHooks().XmlViewCheckboxClick = [&](QWidget *target, int index, bool byUser) {
        EXPECT_EQ(target, form.get());
        EXPECT_TRUE(byUser);
        clicked << index;
    };
    openActive();
    for (const char *name : {"chkXmlView_2", "chkXmlView_50"}) {
        auto *check = qobject_cast<QCheckBox *>(box(name));
        ASSERT_NE(check, nullptr) << name;
        check->click();
    }
    EXPECT_EQ(clicked, (QList<int> {2, 50}));
}

} // namespace
