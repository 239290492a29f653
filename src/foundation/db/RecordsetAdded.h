#pragma once

// A record being added to a table (used by Recordset's own files only).

#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/RecordsetRows.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringEncoder>
#include <QVarLengthArray>
#include <QVariant>

#include <utility>
#include <vector>

// A record being added to a table, written field by field as the table will
// store it: a text in UTF-8, a number, a date as its text, a Boolean as -1 or
// 0. The INSERT binds the values where they stand, and the row is kept as
// the same bytes, as a row read from the table is (its values turned when
// they are asked for). A field whose stored form would not show the value as
// written (a date to the second, a column of another kind or of no table)
// also keeps the value written.
struct Recordset::Added
{
    enum Kind : quint8 { Text, Integer, Real, Boolean, Date, Given };
    static constexpr int given = 0; // a slot whose value is bound and kept as written
    struct Slot
    {
        int type = SQLITE_NULL; // the storage class of its stored form, or `given`
        qint64 integer = 0;
        double real = 0;
        QByteArray text;
        int textSize = 0;
        QVariant shown; // the value as written, when hasShown
        bool hasShown = false;
        QDateTime dateWritten; // of a date field, the date whose text stands in `text`, when hasDateWritten
        bool hasDateWritten = false;
        RecordsetRows::Cell cell() const
        {
            switch (type) {
            case SQLITE_INTEGER: return {type, reinterpret_cast<const char *>(&integer), int(sizeof integer)};
            case SQLITE_FLOAT: return {type, reinterpret_cast<const char *>(&real), int(sizeof real)};
            case SQLITE_TEXT: return {type, textSize ? text.constData() : "", textSize};
            default: return {};
            }
        }
        void setText(const QString &value)
        {
            QStringEncoder encoder(QStringEncoder::Utf8);
            const qsizetype needed = encoder.requiredSpace(value.size());
            if (text.size() < needed)
                text.resize(needed);
            char *const start = text.data();
            textSize = int(encoder.appendToBuffer(start, value) - start);
            type = SQLITE_TEXT;
        }
        // 'yyyy-mm-dd hh:mm:ss' of the date's own clock, as DbTypes::storedDate writes it.
        void setDate(const QDateTime &moment)
        {
            const QDate d = moment.isValid() ? moment.date() : QDate();
            if (!d.isValid() || d.year() < 1 || d.year() > 9999) {
                setText(DbTypes::storedDate(moment));
                return;
            }
            const QTime t = moment.time();
            if (text.size() < 19)
                text.resize(19);
            char *const out = text.data();
            auto put = [out](int at, int value, int digits) {
                for (int i = digits - 1; i >= 0; --i, value /= 10)
                    out[at + i] = char('0' + value % 10);
            };
            put(0, d.year(), 4);
            out[4] = '-';
            put(5, d.month(), 2);
            out[7] = '-';
            put(8, d.day(), 2);
            out[10] = ' ';
            put(11, t.hour(), 2);
            out[13] = ':';
            put(14, t.minute(), 2);
            out[16] = ':';
            put(17, t.second(), 2);
            textSize = 19;
            type = SQLITE_TEXT;
        }
    };
    std::vector<Slot> slots;
    std::vector<char> written;  // the fields written
    std::vector<char> inserted; // of those, the table's columns
    // Values of the new row that its stored bytes do not hold: fields kept as
    // written, and what the table filled in itself.
    QVarLengthArray<std::pair<int, QVariant>, 8> filled;
    bool anyGiven = false; // some slot is `given`

    void begin(int width)
    {
        if (int(slots.size()) != width)
            slots.resize(size_t(width));
        written.resize(size_t(width));
        inserted.resize(size_t(width));
        std::fill(written.begin(), written.end(), 0);
        std::fill(inserted.begin(), inserted.end(), 0);
        clearFilled();
        anyGiven = false;
    }
    void clearFilled()
    {
        if (!filled.isEmpty())
            filled.clear();
    }
    // How each field takes its values: by its declared type; fields of no
    // column of the table, or of no declared type, keep them as written.
    static void setUpKinds(Store &s);
};
