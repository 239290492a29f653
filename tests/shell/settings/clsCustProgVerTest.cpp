/*
 * Checks how a program version is chosen, saved, compared and offered to the user, against small
 * version tables. Each test fills a table and may put a saved value in the store before
 * Initialize, which reads both. What follows is judged by the active version, the stored value and
 * the recorded message boxes. Changing the active version and saving it are separate steps, so
 * several tests look at both.
 */
#include "shell/settings/clsCustProgVer.h"

#include "VersionTableHome.h"

#include <QComboBox>

#include <optional>

namespace {

const QString kValue = QStringLiteral("Версия АРМ Доставка");

// DBF versions; the clock stands at 21.12.2026, so 510 is the default now.
class CustProgVer : public VersionTableHome
{
protected:
    void SetUp() override
    {
        VersionTableHome::SetUp();
        // The default is the row with the latest DEFAULT_FROM already reached: 2027-06-01 is still
        // ahead, and 2026-01-01 beats 2003-01-01. Row 510 has a VER_DATE unlike its DEFAULT_FROM,
        // so a name built from the wrong column would show.
        fill(QStringLiteral("DOST_VERSIONS"),
             {{1, "520", {}, {}, {}, nullptr, "5.20", "2027-06-01", nullptr, "2027-06-01"},
              {2, "510", {}, {}, {}, nullptr, "5.10", "2004-01-01", nullptr, "2026-01-01"},
              {3, "450", {}, {}, {}, nullptr, "4.50", "2003-01-01", "старая", "2003-01-01"}});
    }

    void init(clsCustProgVer &v)
    {
        // No row has the key 999, so meeting it as the active version means that the table
        // supplied no default.
        v.Initialize(QStringLiteral("КПС \"Транзит\" (DBF)"), QStringLiteral("DOST_VERSIONS"), QStringLiteral("999"),
                     kValue);
    }
};

} // namespace

TEST_F(CustProgVer, TheActiveVersionIsTheSavedOneOrTheCurrentDefault)
{
    clsCustProgVer v;
    init(v);
    EXPECT_EQ(v.ActiveVersion(), QStringLiteral("510"));
    // True although the store holds nothing: it tells whether the active version has changed since
    // loading or saving, not whether a value exists.
    EXPECT_TRUE(v.ActiveVersionIsSaved());
    EXPECT_EQ(saved(kValue), QStringLiteral("<none>")); // Initialize writes nothing

    v.setActiveVersion(QStringLiteral("999")); // unknown to the table: refused
    EXPECT_EQ(v.ActiveVersion(), QStringLiteral("510"));
    v.setActiveVersion(QStringLiteral("450"));
    EXPECT_EQ(v.ActiveVersion(), QStringLiteral("450"));
    EXPECT_FALSE(v.ActiveVersionIsSaved());
    v.Save();
    EXPECT_EQ(saved(kValue), QStringLiteral("450"));
    EXPECT_TRUE(v.ActiveVersionIsSaved());

    putSaved(kValue, QStringLiteral("zzz")); // Load takes it without a check
    clsCustProgVer other;
    init(other);
    EXPECT_EQ(other.ActiveVersion(), QStringLiteral("zzz"));
    EXPECT_EQ(other.GetVersionName(QStringLiteral("450")), QStringLiteral("4.50"));
    // The long name, with VER_DATE as dd.MM.yy, leads back to its key.
    EXPECT_EQ(other.GetVersion(QStringLiteral("5.20 от 01.06.27"), true), QStringLiteral("520"));
    // An unmatched name falls back to the table's default 510, not to the active "zzz", unless the
    // caller passes a fallback of its own.
    EXPECT_EQ(other.GetVersion(QStringLiteral("nothing"), true), QStringLiteral("510"));
    EXPECT_EQ(other.GetVersion(QStringLiteral("nothing"), true, QStringLiteral("x")), QStringLiteral("x"));
}

TEST_F(CustProgVer, AnEmptyTableKeepsTheInitialDefault)
{
    fill(QStringLiteral("DOST_VERSIONS"), {});
    clsCustProgVer v;
    init(v);
    EXPECT_EQ(v.ActiveVersion(), QStringLiteral("999"));
    EXPECT_EQ(v.MakeActualDefaultVersion(QString()), QStringLiteral("999"));
}

TEST_F(CustProgVer, ChangingToTheActualVersionAsksWhenTheActiveOneIsBehind)
{
    struct Case
    {
        const char *active;
        std::optional<QString> required;
        bool requireOlder, okOnly;
        int answer; // 0: no question expected
        bool result;
        const char *after;
    };
    // With nothing required the target is 510, and only an active version below it raises the
    // question. A required 520 lifts the target to 520, while a required 450 leaves it at 510.
    // With requireOlder the required version is an upper limit: 520 goes down to 450, but 450
    // under a limit of 510 stays without a question. The result is true only when the version
    // changed.
    const Case cases[] = {
        {"520", std::nullopt, false, false, 0, false, "520"},
        {"510", std::nullopt, false, false, 0, false, "510"},
        {"450", std::nullopt, false, false, MessageSeam::Yes, true, "510"},
        {"450", std::nullopt, false, false, MessageSeam::No, false, "450"},
        {"450", QStringLiteral("520"), false, false, MessageSeam::Yes, true, "520"},
        {"450", QStringLiteral("450"), false, false, MessageSeam::Yes, true, "510"},
        {"520", QStringLiteral("450"), true, false, MessageSeam::Yes, true, "450"},
        {"450", QStringLiteral("510"), true, false, 0, false, "450"},
        {"450", std::nullopt, false, true, MessageSeam::OK, true, "510"},
    };
    for (const Case &c : cases) {
        // Must come before init, since Initialize takes the active version from the store.
        putSaved(kValue, QString::fromUtf8(c.active));
        clsCustProgVer v;
        init(v);
        ScriptedAnswerer box(c.answer ? QList<int> {c.answer} : QList<int> {});
        EXPECT_EQ(v.ChangeVersionToActual(c.required, c.requireOlder, c.okOnly), c.result) << c.active;
        EXPECT_EQ(v.ActiveVersion(), QString::fromUtf8(c.after)) << c.active;
        EXPECT_EQ(box.shown().size(), c.answer ? 1 : 0) << c.active;
        if (c.answer) {
            // Style 52 goes with the Yes or No question, 48 with the box that offers only OK.
            EXPECT_EQ(box.shown().at(0).style, c.okOnly ? 48 : 52);
        }
        EXPECT_EQ(saved(kValue), QString::fromUtf8(c.active)); // saving is the caller's task
    }
}

TEST_F(CustProgVer, TheQuestionNamesBothVersionsAndMayBeSilenced)
{
    putSaved(kValue, QStringLiteral("450"));
    clsCustProgVer v;
    init(v);
    ScriptedAnswerer box;
    bool silence = true;
    EXPECT_FALSE(v.ChangeVersionToActual(std::nullopt, false, false, &silence)); // silenced: nothing asked
    silence = false;
    // The second argument ticks the check box, and the tick comes back through silence.
    box.push(MessageSeam::Yes, true);
    EXPECT_TRUE(v.ChangeVersionToActual(std::nullopt, false, false, &silence));
    EXPECT_TRUE(silence);
    // One box for two calls also proves that the silenced call showed none.
    ASSERT_EQ(box.shown().size(), 1);
    const MessageSeam::Request &asked = box.shown().at(0);
    // The dates are VER_DATE, hence 01.01.04 for 510 and not its DEFAULT_FROM in 2026. Its NULL
    // comment adds nothing after the date.
    EXPECT_EQ(asked.text, QStringLiteral("Программа настроена на версию КПС \"Транзит\" (DBF)\n"
                                         "4.50 от 01.01.03 старая\n\n"
                                         "В таможне вероятно используется другая версия - \n"
                                         "5.10 от 01.01.04\n\nИзменить настройку?"));
    EXPECT_EQ(asked.checkBoxCaption, QStringLiteral("Не проверять в дальнейшем"));
    EXPECT_TRUE(asked.noDetails);
    EXPECT_EQ(asked.style, 52);
    EXPECT_EQ(v.ActiveVersion(), QStringLiteral("510"));
}

TEST_F(CustProgVer, VersionValueIsTheLeadingNumberRoundedHalfToEven)
{
    clsCustProgVer v;
    init(v);
    struct Case
    {
        const char *key;
        int value;
    };
    // Blanks inside the number are skipped and reading stops at the first foreign character, so "
    // 5 1 0x" gives 510 and "Ф510" gives 0. Halves go to the even neighbour: 5.5 to 6, 4.5 to 4. A
    // number as large as 99999 gives 0 and isn't clamped.
    const Case cases[] = {{"510", 510}, {"5.10", 5}, {"5.5", 6}, {"4.5", 4}, {" 5 1 0x", 510},
                          {"abc", 0},   {"", 0},     {"99999", 0}, {"-3", -3}, {"Ф510", 0}};
    for (const Case &c : cases)
        EXPECT_EQ(v.VersionValue(QString::fromUtf8(c.key)), c.value) << c.key;
    // Without an argument the active version is measured, here the default 510.
    EXPECT_EQ(v.VersionValue(), 510);
}

TEST_F(CustProgVer, AReportedVersionNameSelectsTheCompatibleKey)
{
    // The keys 2, 3 and 5 stand for 2.9.5, 2.10.0 and 5.2.1; a reported name gets the highest of
    // these that isn't above it.
    fill(QStringLiteral("XML_VERSIONS"), {{1, "2", 2, 9, 5}, {2, "3", 2, 10, 0}, {3, "5", 5, 2, 1}});
    clsCustProgVer v;
    v.Initialize(QStringLiteral("XML таможни"), QStringLiteral("XML_VERSIONS"), QStringLiteral("3"),
                 QStringLiteral("Версия альбома XML"));
    v.setActiveVersion(QStringLiteral("2"));
    // 2.10.3 lies between 2.10.0 and 5.2.1, so it selects key 3.
    v.SetActiveVersionNameCompatible(QStringLiteral("2.10.3"), false);
    EXPECT_EQ(v.ActiveVersion(), QStringLiteral("3"));

    // The answers are used in order: No to the first 5.3.0 keeps key 3, Yes to the second moves to
    // 5. A question for 2.10.0 would use up the No and upset both.
    ScriptedAnswerer box({MessageSeam::No, MessageSeam::Yes});
    v.CheckActiveVersionNameCompatible(QStringLiteral("2.10.0"), false, nullptr, false); // same value: no question
    EXPECT_TRUE(box.shown().isEmpty());
    v.CheckActiveVersionNameCompatible(QStringLiteral("5.3.0"), false, nullptr, false);
    EXPECT_EQ(v.ActiveVersion(), QStringLiteral("3"));
    v.CheckActiveVersionNameCompatible(QStringLiteral("5.3.0"), false, nullptr, false);
    EXPECT_EQ(v.ActiveVersion(), QStringLiteral("5"));
    EXPECT_EQ(box.shown().size(), 2);
    v.SetActiveVersionNameCompatible(QStringLiteral("1.0.0"), false); // nothing fits: the default, the first row
    EXPECT_EQ(v.ActiveVersion(), QStringLiteral("2"));
}

TEST_F(CustProgVer, TheComboShowsTheActiveVersionOrItsFirstItem)
{
    putSaved(kValue, QStringLiteral("450"));
    clsCustProgVer v;
    init(v);
    QComboBox combo;
    v.FillCombo(&combo);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentText(), QStringLiteral("4.50 от 01.01.03 старая"));
    putSaved(kValue, QStringLiteral("gone"));
    // Load takes up the new value but leaves the list as it was filled, so "gone" has no item to
    // select.
    v.Load();
    v.SelectActiveInCombo(&combo);
    EXPECT_EQ(combo.currentIndex(), 0);
}
