#pragma once

#include "platform/printprocessor/PrinterChoice.h"

#include <QStringList>

#include <memory>

// The printers a test gives the program instead of the workstation's: their
// names, the default, and whether making one the default fails.
struct FakePrinterState
{
    QStringList names;
    QString defaultName;
    bool failSetting = false;
    QStringList defaultsSet; // every printer made the default, in order
};

class FakePrinters : public PrinterList
{
public:
    explicit FakePrinters(std::shared_ptr<FakePrinterState> state) : m_state(std::move(state)) {}
    QStringList printerNames() const override { return m_state->names; }
    QString defaultPrinter() const override { return m_state->defaultName; }
    bool setDefaultPrinter(const QString &name) override
    {
        if (m_state->failSetting || !m_state->names.contains(name))
            return false;
        m_state->defaultName = name;
        m_state->defaultsSet << name;
        return true;
    }

    // Installs printers with the given names and default; the state stays readable.
    static std::shared_ptr<FakePrinterState> install(const QStringList &names, const QString &defaultName)
    {
        auto state = std::make_shared<FakePrinterState>();
        state->names = names;
        state->defaultName = defaultName;
        PrinterChoice::setPrinters(std::make_unique<FakePrinters>(state));
        return state;
    }

private:
    std::shared_ptr<FakePrinterState> m_state;
};

// A chooser that answers with a fixed printer (nothing: cancelled) and counts its calls;
// with a file, the user typed that file for "PDF-файл" (kept whatever was chosen).
class FakeChooser : public PrinterChooser
{
public:
    explicit FakeChooser(std::optional<QString> answer, int *calls = nullptr, QString file = {})
        : m_answer(std::move(answer)), m_calls(calls), m_file(std::move(file)) {}
    std::optional<QString> choose(QWidget *, const QStringList &, const QString &) override
    {
        if (m_calls)
            ++*m_calls;
        if (!m_file.isEmpty())
            pdfFile = m_file;
        return m_answer;
    }

    static void install(std::optional<QString> answer, int *calls = nullptr, QString file = {})
    {
        PrinterChoice::setChooser(std::make_unique<FakeChooser>(std::move(answer), calls, std::move(file)));
    }

private:
    std::optional<QString> m_answer;
    int *m_calls;
    QString m_file;
};
