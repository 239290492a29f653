#pragma once

#include "foundation/db/Recordset.h"

#include <QObject>

#include <memory>

// What the main window sees of a document's session, for tests of the
// window without the documents: the goods rows of the table the services
// name, their count and current item, the moves and the signals.
class GoodsSessionStandIn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int goodsCount READ goodsCount)
    Q_PROPERTY(int currentGoods READ currentGoods)
    Q_PROPERTY(bool hasGoods READ hasGoods)

public:
    // Fills the window's session services with stand-ins over the archive's goods table.
    static void install();

    int goodsCount() const { return m_goods ? m_goods->recordCount() : 0; }
    int currentGoods() const;
    bool hasGoods() const { return m_goods != nullptr; }
    Recordset *goods() const { return m_goods.get(); }

    Q_INVOKABLE void moveGoods(int move);
    Q_INVOKABLE bool goToGoods(int g32);

Q_SIGNALS:
    void goodsMoved(int g32);
    void goodsChanged();
    void goodsAdded(int g32);
    void goodsRemoved(int g32);

private:
    std::unique_ptr<Recordset> m_goods;
};
