/*
 * Plays a unit and its database in memory for the converter tests. Opened tables form a stack, and
 * filtering, reading and updating act on the one opened last, so a child table can be worked
 * through and closed while its parent keeps its place. Most calls leave a line in a log, from
 * which the tests read the order of the work. OpenTable has to come before the calls that use a
 * table, since those take the top of the stack without checking that there is one.
 */
#include "FakeConvUnit.h"

ConvStatus FakeConvUnit::GetUnitInfo(const QVariant &, QVariant &Results)
{
    log.append(QStringLiteral("GetUnitInfo"));
    Results = QVariantList{ConvList::row(QStringLiteral("unitName"), QStringLiteral("Тест")),
                           ConvList::row(QStringLiteral("schemesPath"), schemesPath)};
    return ConvStatus::success();
}

ConvStatus FakeConvUnit::GetDBInterf(const QVariant &Params, QVariant &, IAppDB *&dbInterf)
{
    log.append(QStringLiteral("GetDBInterf ") + ConvList::value(Params, QStringLiteral("schemeId")).toString());
    // The fake is its own database, so the unit's calls and the table calls land in one log in the
    // order they came.
    dbInterf = this;
    return ConvStatus::success();
}

ConvStatus FakeConvUnit::SetParams(const QVariant &Params, QVariant &)
{
    log.append(QStringLiteral("SetParams withDialogs=") + ConvList::value(Params, QStringLiteral("withDialogs")).toString());
    return ConvStatus::success();
}

ConvStatus FakeConvUnit::SelectDocument(const QVariant &Params, QVariant &Results)
{
    log.append(QStringLiteral("SelectDocument ") + ConvList::nameAt(ConvList::value(Params, QStringLiteral("resultFields")), 0));
    // An invalid selection stands for a user who closed the choice without picking a document.
    if (!selection.isValid())
        return ConvStatus::failure(ConvStatus::kCancelled, "fake", QString());
    Results = QVariantList{ConvList::row(QStringLiteral("srcDocId"), selection)};
    return ConvStatus::success();
}

ConvStatus FakeConvUnit::CustomAction(const QVariant &Params, QVariant &)
{
    log.append(QStringLiteral("CustomAction ") + ConvList::value(Params, QStringLiteral("transferEnd")).toString());
    return ConvStatus::success();
}

ConvStatus FakeConvUnit::OpenTable(const QString &TableName, const QVariant &Params, QVariant &)
{
    log.append(QStringLiteral("OpenTable ") + TableName);
    if (!tables.contains(TableName))
        return failure(QStringLiteral("no table ") + TableName);
    // Holds row indexes and not copies, so a filter narrows this opening only and the stored table
    // stays whole. Rows appended later are not seen through it.
    Open open{TableName, {}, 0, {}};
    for (int i = 0; i < tables[TableName].rows.size(); ++i)
        open.rows.append(i);
    // Remembers which fields the caller wants back from each UpdateRow.
    const QVariant need = ConvList::value(Params, QStringLiteral("NeedKeyFields"));
    for (int i = 0; i < ConvList::count(need); ++i)
        open.need.append(ConvList::nameAt(need, i));
    m_stack.append(open);
    return ConvStatus::success();
}

ConvStatus FakeConvUnit::SetFilter(const QVariant &Filter, const QVariant &, QVariant &)
{
    Open &open = m_stack.last();
    const Table &table = tables[open.table];
    QStringList said;
    for (int f = 0; f < ConvList::count(Filter); ++f) {
        const int column = int(table.fields.indexOf(ConvList::nameAt(Filter, f)));
        const QString value = ConvList::valueAt(Filter, f).toString();
        said.append(ConvList::nameAt(Filter, f) + QLatin1Char('=') + value);
        // Conditions add up, and a further SetFilter narrows what is left. Values are compared as
        // text, so a stored 1.0 matches "1"; a column the table lacks leaves no rows.
        open.rows.removeIf([&](int r) { return column < 0 || table.rows.at(r).at(column).toString() != value; });
    }
    log.append(QStringLiteral("SetFilter ") + said.join(QLatin1Char(',')));
    return ConvStatus::success();
}

ConvStatus FakeConvUnit::GetFields(QVariant &Fields, const QVariant &, QVariant &)
{
    // The order of the names is also the order of the values in RowValues and UpdateRow.
    QVariantList names;
    for (const QString &name : tables[m_stack.last().table].fields)
        names.append(name);
    Fields = names;
    return ConvStatus::success();
}

ConvStatus FakeConvUnit::RowValues(QVariant &Values, const QVariant &, QVariant &)
{
    Open &open = m_stack.last();
    // The end of the rows is told by a failure with an empty text, unlike the refusals in
    // UpdateRow, which carry a message.
    if (open.at >= open.rows.size())
        return failure(QString());
    Values = tables[open.table].rows.at(open.rows.at(open.at++));
    return ConvStatus::success();
}

ConvStatus FakeConvUnit::CloseTable(const QVariant &, QVariant &)
{
    if (!m_stack.isEmpty())
        log.append(QStringLiteral("CloseTable ") + m_stack.takeLast().table);
    return ConvStatus::success();
}

ConvStatus FakeConvUnit::UpdateRow(QVariant &Values, const QVariant &, QVariant &)
{
    Open &open = m_stack.last();
    // Refuses before anything is stored or logged, so a failed write leaves no UpdateRow line.
    if (open.table == failUpdateOf)
        return failure(QStringLiteral("запись отклонена"));
    Table &table = tables[open.table];
    QVariantList row = Values.toList();
    if (row.size() != table.fields.size())
        return failure(QStringLiteral("несовпадение количества полей"));
    const int nd = int(table.fields.indexOf(QStringLiteral("ND")));
    // Numbers the row before the key search, so that the search already uses the new number.
    if (nd >= 0 && row.at(nd).toString().isEmpty())
        row[nd] = QStringLiteral("N/%1").arg(nextNumber++);
    // Looks for a row whose key fields all match as text: found, it is replaced, otherwise the row
    // is appended. The key must name at least one field, as an empty key would match the first
    // row.
    int found = -1;
    for (int r = 0; r < table.rows.size() && found < 0; ++r) {
        bool same = true;
        for (const QString &key : table.key) {
            const int at = int(table.fields.indexOf(key));
            same = same && table.rows.at(r).at(at).toString() == row.at(at).toString();
        }
        if (same)
            found = r;
    }
    if (found >= 0)
        table.rows[found] = row;
    else
        table.rows.append(row);
    log.append(QStringLiteral("UpdateRow ") + open.table + QLatin1Char(' ') + row.value(0).toString());
    // Only the fields asked for in NeedKeyFields are filled and the rest stay invalid. A new
    // QENPRIM row with ND wanted returns N/1 and two empty values, which is how the caller learns
    // the number.
    QVariantList back(row.size());
    for (const QString &name : open.need)
        if (const int at = int(table.fields.indexOf(name)); at >= 0)
            back[at] = row.at(at);
    Values = back;
    return ConvStatus::success();
}
