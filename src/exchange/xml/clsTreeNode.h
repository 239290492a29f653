#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

// A small named tree whose nodes carry indices that grow in the order the
// nodes are made. A parent owns its children.
class clsTreeNode
{
public:
    QString sItem;
    QString sKeyInParent;
    qint32 lIndex = -1;
    QVariant collParams;

    clsTreeNode *Parent() const { return m_parent; }
    // The children in the order they were added.
    QList<clsTreeNode *> Children() const;
    bool Initialized() const { return !sItem.isEmpty() && lIndex >= 0; }

    // Names the node, takes the next global index (which grows by one) and,
    // with a parent, joins the parent's children, which then own it.
    static clsTreeNode *Init(clsTreeNode *ctnInitParent, const QString &sInitItem, qint32 &lGlobalIndex,
                             const QString &sInitKeyInParent = QString(), const QVariant &collInitParams = QVariant());
    // A root node, owned by the caller.
    static std::unique_ptr<clsTreeNode> InitRoot(const QString &sInitItem, qint32 &lGlobalIndex,
                                                 const QVariant &collInitParams = QVariant());

    const clsTreeNode *SearchByIndex(qint32 index) const;
    qint32 CalculateMaxIndex() const;
    // Parts joined by "/", each the first child of exactly that name; "" is the node itself.
    const clsTreeNode *SelectSingleNode(const QString &sPath) const;
    // Parts joined by "\", each all matching children of the set so far.
    QList<const clsTreeNode *> SelectNodes(const QString &sPath) const;

private:
    clsTreeNode *m_parent = nullptr;
    std::vector<std::unique_ptr<clsTreeNode>> m_children;
};
