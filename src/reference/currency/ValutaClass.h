#pragma once

#include <QString>

// One currency of the workplace's current list with its rate, reloaded from
// VAL_LOCAL whenever its code is set.
class ValutaClass
{
public:
    ValutaClass();

    double Cours() const { return m_cours > 0 ? m_cours : 1.0; } // roubles for Za units
    double Za() const { return m_za; }                            // the nominal
    QString Code() const { return m_code; }
    // A code whose length is not 3 is ignored; any other is taken and the object reloaded.
    void setCode(const QString &code);
    double Coeff() const { return m_coeff; } // roubles for one unit
    QString CourseDate() const { return m_courseDate; }
    QString Name() const { return m_name; }
    // "РУБ" for a rouble code when IsRusRub, else the stored letter code.
    QString ABR(bool IsRusRub) const;
    bool IsValidCode() const { return m_validCode; } // the code was found in the workplace's list
    void Refresh();

private:
    QString m_code;
    double m_cours;
    double m_za;
    double m_coeff;
    QString m_courseDate;
    QString m_name;
    QString m_abr;
    bool m_validCode = false;
};
