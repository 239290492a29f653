/*
 * Builds a tree in which a parent holds its children by unique_ptr and a child points back with a
 * plain pointer. Init numbers the nodes from a counter that the caller keeps and passes in again
 * for the next node. The searches walk down from the node they are called on, and the pointers
 * they return last only as long as the tree.
 */
#include "exchange/xml/clsTreeNode.h"

QList<clsTreeNode *> clsTreeNode::Children() const
{
    QList<clsTreeNode *> children;
    for (const auto &child : m_children)
        children.append(child.get());
    return children;
}

clsTreeNode *clsTreeNode::Init(clsTreeNode *ctnInitParent, const QString &sInitItem, qint32 &lGlobalIndex,
                               const QString &sInitKeyInParent, const QVariant &collInitParams)
{
    auto node = std::make_unique<clsTreeNode>();
    node->sItem = sInitItem;
    node->lIndex = lGlobalIndex++;
    node->sKeyInParent = sInitKeyInParent;
    node->collParams = collInitParams;
    // Taken before the move below, which leaves node empty.
    clsTreeNode *made = node.get();
    if (ctnInitParent) {
        node->m_parent = ctnInitParent;
        ctnInitParent->m_children.push_back(std::move(node));
    } else {
        // Without a parent nothing here owns the node, so the caller must; InitRoot wraps the
        // pointer at once.
        node.release();
    }
    return made;
}

std::unique_ptr<clsTreeNode> clsTreeNode::InitRoot(const QString &sInitItem, qint32 &lGlobalIndex,
                                                   const QVariant &collInitParams)
{
    return std::unique_ptr<clsTreeNode>(Init(nullptr, sInitItem, lGlobalIndex, QString(), collInitParams));
}

const clsTreeNode *clsTreeNode::SearchByIndex(qint32 index) const
{
    if (lIndex == index)
        return this;
    for (const auto &child : m_children)
        if (child->lIndex == index)
            return child.get();
    for (const auto &child : m_children)
        if (const clsTreeNode *found = child->SearchByIndex(index))
            return found;
    return nullptr;
}

qint32 clsTreeNode::CalculateMaxIndex() const
{
    // Follows the last child down to a leaf. Its index is the highest when the tree is built depth
    // first: root 0, A 1, A's child 2, B 3 gives 3.
    return m_children.empty() ? lIndex : m_children.back()->CalculateMaxIndex();
}

const clsTreeNode *clsTreeNode::SelectSingleNode(const QString &sPath) const
{
    const clsTreeNode *node = this;
    if (sPath.isEmpty())
        return node;
    for (const QString &part : sPath.split(QLatin1Char('/'))) {
        const clsTreeNode *next = nullptr;
        // The first match is final: if it lacks the next part the result is null, even when a
        // later sibling of the same name has it.
        for (const auto &child : node->m_children)
            if (child->sItem == part) {
                next = child.get();
                break;
            }
        if (!next)
            return nullptr;
        node = next;
    }
    return node;
}

QList<const clsTreeNode *> clsTreeNode::SelectNodes(const QString &sPath) const
{
    QList<const clsTreeNode *> set{this};
    for (const QString &part : sPath.split(QLatin1Char('\\'))) {
        QList<const clsTreeNode *> next;
        for (const clsTreeNode *node : set)
            for (const auto &child : node->m_children)
                if (child->sItem == part)
                    next.append(child.get());
        set = next;
    }
    return set;
}
