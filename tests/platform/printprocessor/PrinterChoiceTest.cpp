/*
 * Checks how the list of printer choices is built and that the printer list and the chooser can be
 * swapped for fakes. Both fakes are handed to PrinterChoice, which keeps them beyond a single
 * call, so the test that installs them must also take them out.
 */
#include "platform/printprocessor/PrinterChoice.h"

#include <gtest/gtest.h>

namespace {

// The default stays empty until a listed name is set; an unlisted name is refused and changes
// nothing.
class ListedPrinters : public PrinterList
{
public:
    explicit ListedPrinters(QStringList names) : m_names(std::move(names)) {}
    QStringList printerNames() const override { return m_names; }
    QString defaultPrinter() const override { return m_default; }
    bool setDefaultPrinter(const QString &name) override
    {
        if (!m_names.contains(name))
            return false;
        m_default = name;
        return true;
    }

private:
    QStringList m_names;
    QString m_default;
};

class FixedChooser : public PrinterChooser
{
public:
    // last() needs a non-empty list, which holds here because the choices include the PDF entry
    // even without printers.
    std::optional<QString> choose(QWidget *, const QStringList &names, const QString &) override { return names.last(); }
};

TEST(PrinterChoice, TheListEndsWithThePdfFileOnce)
{
    // A printer that already bears the PDF entry's name is not listed twice: it drops out of the
    // middle and the entry stands last.
    const struct { QStringList printers; QStringList choices; } cases[] = {
        {{}, {QStringLiteral("PDF-файл")}},
        {{QStringLiteral("Kyocera"), QStringLiteral("PDF-файл"), QStringLiteral("HP")},
         {QStringLiteral("Kyocera"), QStringLiteral("HP"), QStringLiteral("PDF-файл")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PrinterChoice::choices(ListedPrinters(c.printers)), c.choices);
}

TEST(PrinterChoice, TheInjectedListAndChooserReplaceTheRealOnes)
{
    PrinterChoice::setPrinters(std::make_unique<ListedPrinters>(QStringList {QStringLiteral("Kyocera")}));
    PrinterChoice::setChooser(std::make_unique<FixedChooser>());
    const QStringList names = PrinterChoice::choices(PrinterChoice::printers());
    EXPECT_EQ(PrinterChoice::chooser().choose(nullptr, names, QString()), QStringLiteral("PDF-файл"));
    EXPECT_TRUE(PrinterChoice::printers().setDefaultPrinter(QStringLiteral("Kyocera")));
    EXPECT_EQ(PrinterChoice::printers().defaultPrinter(), QStringLiteral("Kyocera"));
    // Passing null removes the fakes so that later tests do not see them. The checks above are
    // EXPECTs, which let the test run on to this point even when they fail.
    PrinterChoice::setPrinters(nullptr);
    PrinterChoice::setChooser(nullptr);
}

} // namespace
