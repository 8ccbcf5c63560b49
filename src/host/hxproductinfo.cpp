/*
 * Keeps the host's named texts in one hash inside a function-local static, which is built on the
 * first instance() call.
 */
#include "hxproductinfo.h"

HxProductInfo *HxProductInfo::instance()
{
    static HxProductInfo info;
    return &info;
}

QString HxProductInfo::extendParam(const QString &key) const
{
    return m_params.value(key);
}

void HxProductInfo::setExtendParam(const QString &key, const QString &value)
{
    m_params.insert(key, value);
}

void HxProductInfo::clearExtendParams()
{
    m_params.clear();
}
