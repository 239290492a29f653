#pragma once

#include "platform/printprocessor/FormFile.h"
#include "platform/printprocessor/PageModel.h"
#include "platform/printprocessor/PrintRequests.h"
#include "platform/printprocessor/ReportFile.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVector>

#include <functional>
#include <memory>

class PageOutput;

// The print engine: runs a report file, asks the host for every value through
// its requests, fills the form's pages and draws them on the printer or in the
// preview. Its version descriptor is OUT32/JEP32.DLL (an INI file).
class DispJep : public RequestCall
{
public:
    static constexpr int kVersion = 1;

    DispJep();
    ~DispJep() override;

    // Starts the engine on its version descriptor; false with failureNumber /
    // failureText when it is missing or of another version.
    bool Start(const QString &descriptorPath);
    void Release();
    bool isStarted() const { return m_started; }
    int failureNumber() const { return m_failureNumber; }
    QString failureText() const { return m_failureText; }
    // The updater program named by the descriptor ("" when none).
    QString updaterName() const { return m_updater; }

    void setRequests(PrintRequests *requests) { m_requests = requests; }
    // Where printed sheets go; nullptr: the default printer.
    void setOutput(PageOutput *output) { m_output = output; }
    // The preview window; tests give their own. It may call printPages and setValue.
    using PreviewRunner = std::function<void(DispJep &)>;
    void setPreviewRunner(PreviewRunner runner) { m_preview = std::move(runner); }
    // The form adjustment; true when the form is to be saved.
    using AdjustRunner = std::function<bool(FormFile &)>;
    void setAdjustRunner(AdjustRunner runner) { m_adjust = std::move(runner); }

    // Runs a report file; false when the run was cancelled by a fault (shown to the user).
    bool PrintReport(const QString &reportPath);

    // The run's sheets (the page model) and the numbers (from 1) of those printed.
    const QVector<PrintedPage> &pages() const { return m_pages; }
    const QList<int> &printedPages() const { return m_printed; }
    // Asks the host for the pages (GetPages) and prints them; false on a printer fault.
    bool printAsked();
    bool printPages(const QList<int> &numbers);
    // Changes a field's value on sheet n (from 1) and keeps it in the sheet's view.
    bool setValue(int page, const QString &field, const QString &text);

    // RequestCall
    QString RequestName() const override { return m_name; }
    int GetInt(int i) const override;
    QString GetStr(int i) const override;
    double GetFloat(int i) const override;
    void PutInt(qint32 v) override { m_answer = v; }
    void PutStr(const QString &v) override { m_answer = v; }
    void PutFloat(double v) override { m_answer = v; }
    void AnswerDone() override { m_answered = true; }

private:
    QVariant ask(const QString &name, const QVariantList &args = {});
    QVariant value(const ReportExpression &e);
    bool readSystemDir(const QString &rptFolder);
    bool buildPages(const ReportFile &report, const FormFile &form);
    bool buildBand(const ReportBand &band, const FormPage &page, bool blank);
    bool firstItem(const ReportBand &band);
    bool nextItem(const ReportBand &band);
    void addPage(const ReportBand &band, const FormPage &page, bool blank, PrintedPage &sheet, int slot);
    void fill(PrintedPage &sheet, const FormPage &page, const QString &name, const QString &text);
    void applyViews();
    bool adjust(const QString &formPath, FormFile &form);
    void fail(const QString &message);

    PrintRequests *m_requests = nullptr;
    PageOutput *m_output = nullptr;
    PreviewRunner m_preview;
    AdjustRunner m_adjust;
    bool m_started = false;
    int m_failureNumber = 0;
    QString m_failureText;
    QString m_updater;
    QString m_systemDir;

    QString m_name;
    QVariantList m_args;
    QVariant m_answer;
    bool m_answered = false;

    QString m_reportPath;
    QVector<PrintedPage> m_pages;
    QVector<FormPage> m_pageForms;
    QStringList m_viewPaths;
    QList<int> m_printed;
};
