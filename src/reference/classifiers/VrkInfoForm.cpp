#include "reference/classifiers/VrkInfoForm.h"

#include "foundation/grid/clsUnboundColumnFetchInfo.h"

VrkInfoForm::VrkInfoForm(QWidget *parent) : QDialog(parent) {}

VrkInfoForm::~VrkInfoForm() = default;

void VrkInfoForm::setJoinInfo(const QList<clsUnboundColumnFetchInfo> &joins) { m_joins = joins; }

void VrkInfoForm::setUpdateConstantsInfo(const QList<QPair<QString, QString>> &pairs) { m_updateConstants = pairs; }

QVariant VrkInfoForm::responseValue(const QString &fieldName) const
{
    const QString key = fieldName.toUpper();
    for (const auto &[name, value] : Response) {
        if (name == key)
            return value;
    }
    return {};
}

void VrkInfoForm::ShowModal()
{
    OK = false;
    Response.clear();
    DialogSeam::Answerers<VrkInfoForm>::run(*this);
}
