/*
 * Installs three callbacks in the main window's services that open, close and read one shared
 * goods session. Opening fills the session with one document's goods rows from the archive, and
 * the moves then step through those rows and announce the current item by signal.
 */
#include "GoodsSessionStandIn.h"

#include "shell/app/MainWindowServices.h"
#include "shell/app/UtilitiesDatabaseFiles.h"

namespace {

std::unique_ptr<GoodsSessionStandIn> &current()
{
    // Created on first use and shared by the callbacks, so a second opening refills the same
    // object until closing resets it.
    static std::unique_ptr<GoodsSessionStandIn> session;
    return session;
}

} // namespace

void GoodsSessionStandIn::install()
{
    auto &s = MainServices();
    s.OpenDocumentSession = [](int docId, const QString &nd) -> QObject * {
        auto &s = MainServices();
        const QString table = s.DocumentTableName ? s.DocumentTableName(docId, true) : QString();
        if (!gArchiveDb)
            return nullptr;
        if (!current())
            current() = std::make_unique<GoodsSessionStandIn>();
        GoodsSessionStandIn &session = *current();
        // With no table name the session still opens, but without goods. The number is bound as a
        // parameter, so quotes in it cannot break the query.
        session.m_goods = table.isEmpty() ? nullptr
                                          : Recordset::open(*gArchiveDb, QStringLiteral("SELECT * FROM ") + table
                                                                + QStringLiteral(" WHERE ND=? order by g32"),
                                                            Recordset::Dynaset, {nd});
        if (session.m_goods && session.m_goods->recordCount() > 0)
            session.m_goods->moveFirst();
        // Emitted after the move to the first row, so listeners already find a current item.
        Q_EMIT session.goodsChanged();
        return &session;
    };
    s.CloseDocumentSession = [] { current().reset(); };
    s.CurrentGoods = []() -> Recordset * { return current() ? current()->goods() : nullptr; };
}

int GoodsSessionStandIn::currentGoods() const
{
    // 0 means that no goods item is current.
    return m_goods && m_goods->hasCurrent() ? m_goods->value(QStringLiteral("G32")).toInt() : 0;
}

void GoodsSessionStandIn::moveGoods(int move)
{
    if (!m_goods)
        return;
    // The bounds keep a step from leaving the first or last row: with three rows, position 2
    // ignores move 3. The signal below is sent even when nothing moved.
    const int position = m_goods->absolutePosition();
    if (move == 2 && position > 0)
        m_goods->movePrevious();
    else if (move == 3 && position < m_goods->recordCount() - 1)
        m_goods->moveNext();
    else if (move == 4)
        m_goods->moveFirst();
    else if (move == 5)
        m_goods->moveLast();
    Q_EMIT goodsMoved(currentGoods());
}

bool GoodsSessionStandIn::goToGoods(int g32)
{
    if (!m_goods || !m_goods->findFirst(QStringLiteral("G32=") + QString::number(g32)))
        return false;
    Q_EMIT goodsMoved(currentGoods());
    return true;
}
