#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSplitter>
#include <QString>

// A draggable bar between two groups of controls, over a QSplitter: the pane
// before the bar reaches up to it and the pane after it fills the rest. A
// vertical bar (a splitter of side-by-side panes) moves left and right, a
// horizontal bar (panes one above the other) up and down. With a registry
// key, the bars' positions (in twips) are kept under HKEY_CURRENT_USER\key
// as "VSplitterLeft" and "HSplitterTop": read when the form is first shown,
// written when it closes.
class clsSplitter : public QObject
{
    Q_OBJECT

public:
    explicit clsSplitter(QObject *parent = nullptr);

    void Init(QWidget *frmInClient, QSplitter *oInVSplitter, QSplitter *oInHSplitter, int lInAddGapAfter,
              const QString &sInRegKey);

    // The bar's position in twips from its splitter's edge; -1 without a bar.
    int VSplitterLeft() const;
    int HSplitterTop() const;

    // Moves a bar; an invalid position is ignored (false).
    bool MoveVSplitter(int left);
    bool MoveHSplitter(int top);

    // A bar position is valid at least 200 twips behind the start of the
    // first pane and at least gapAfter + 200 twips before the far edge.
    static bool ValidPosition(int position, int firstStart, int containerSize, int gapAfter);

Q_SIGNALS:
    void OnSplitterReposition();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int barPosition(const QSplitter *bar) const;
    bool moveBar(QSplitter *bar, int position);
    void refit(QSplitter *bar);
    void barMoved(QSplitter *bar);
    void applyStoredPositions();
    void storePositions();
    void watch(QSplitter *bar);

    QPointer<QWidget> m_client;
    QPointer<QSplitter> m_vSplitter;
    QPointer<QSplitter> m_hSplitter;
    int m_gapAfter = 0;
    QString m_regKey;
    bool m_storedApplied = false;
    bool m_moving = false;
    QList<int> m_vSizes;
    QList<int> m_hSizes;
};
