#pragma once

#include <QSizeF>
#include <QString>

#include <memory>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

// Where a run's sheets go: a printer or a PDF file. begin gives the device
// (sized for the first sheet), or nullptr with the error; an empty error says
// the user declined the output and nothing is to be printed. end finishes the job.
class PageOutput
{
public:
    virtual ~PageOutput() = default;
    virtual QPagedPaintDevice *begin(const QSizeF &firstSheetMm, QString *error) = 0;
    virtual double resolution() const = 0;
    virtual bool end(QString *error) = 0;
};

class PdfOutput : public PageOutput
{
public:
    explicit PdfOutput(const QString &path);
    ~PdfOutput() override;
    QPagedPaintDevice *begin(const QSizeF &firstSheetMm, QString *error) override;
    double resolution() const override;
    bool end(QString *error) override;

private:
    QString m_path;
    std::unique_ptr<QPdfWriter> m_writer;
};

// The workstation's default printer ("PDF-файл" writes the file the printer is given).
class PrinterOutput : public PageOutput
{
public:
    explicit PrinterOutput(const QString &printerName = QString(), const QString &pdfPath = QString());
    ~PrinterOutput() override;
    QPagedPaintDevice *begin(const QSizeF &firstSheetMm, QString *error) override;
    double resolution() const override;
    bool end(QString *error) override;

private:
    QString m_name;
    QString m_pdfPath;
    std::unique_ptr<QPrinter> m_printer;
};
