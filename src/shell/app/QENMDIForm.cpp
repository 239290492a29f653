#include "shell/app/QENMDIForm.h"

#include <QMdiArea>

QENMDIForm::QENMDIForm(QWidget *parent)
    : QMainWindow(parent)
    , m_mdiArea(new QMdiArea(this))
{
    setObjectName(QStringLiteral("QENMDIForm"));
    setWindowTitle(productTitle());
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_mdiArea);
    resize(1024, 768);
}

QString QENMDIForm::productTitle()
{
    return QStringLiteral("Зилмор");
}
