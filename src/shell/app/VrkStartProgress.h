#pragma once

#include <QWidget>

class QLabel;

// The small window shown while the declaration product starts: a caption and
// a state text. HumanFocus is set when the user clicks it.
class VrkStartProgress : public QWidget
{
    Q_OBJECT
public:
    explicit VrkStartProgress(QWidget *owner = nullptr);

    void setConvState(const QString &text);
    QString ConvState() const;

    bool HumanFocus = false;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLabel *m_state = nullptr;
};
