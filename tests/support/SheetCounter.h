#pragma once

#include "platform/printprocessor/PageOutput.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QRegularExpression>

#include <functional>
#include <memory>

// A printer for tests: every job is written as a PDF file into a folder, and
// the sheets each job really got are counted in its file.
class SheetCounter : public PageOutput
{
public:
    explicit SheetCounter(const QString &folder) : m_folder(folder) { QDir().mkpath(folder); }

    QPagedPaintDevice *begin(const QSizeF &firstSheetMm, QString *error) override
    {
        m_path = QDir(m_folder).filePath(QStringLiteral("job%1.pdf").arg(m_jobs.size() + 1));
        m_pdf = std::make_unique<PdfOutput>(m_path);
        return m_pdf->begin(firstSheetMm, error);
    }
    double resolution() const override { return m_pdf ? m_pdf->resolution() : 600; }
    bool end(QString *error) override
    {
        const bool done = m_pdf && m_pdf->end(error);
        m_pdf.reset();
        m_jobs << (done ? sheetsIn(m_path) : -1);
        if (atEnd)
            atEnd();
        return done;
    }

    // The sheets of every finished job, in order (-1: the job failed).
    const QList<int> &jobs() const { return m_jobs; }
    int sheets() const
    {
        int total = 0;
        for (int n : m_jobs)
            total += qMax(n, 0);
        return total;
    }
    void clear() { m_jobs.clear(); }
    // Called at the end of every job (a test keeps what the job printed).
    std::function<void()> atEnd;

private:
    static int sheetsIn(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
        return int(QString::fromLatin1(file.readAll()).count(page));
    }

    QString m_folder;
    QString m_path;
    std::unique_ptr<PdfOutput> m_pdf;
    QList<int> m_jobs;
};
