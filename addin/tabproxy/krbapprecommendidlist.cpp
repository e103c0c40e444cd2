/*
 * Writes each id to an ordered list and a hash set together; plain append lets the list hold
 * duplicates.
 */
#include "tabproxy/krbapprecommendidlist.h"

void KRbAppRecommendIdList::append(const QString &id)
{
    m_list.append(id);
    m_ids.insert(id);
}

bool KRbAppRecommendIdList::appendUnique(const QString &id)
{
    if (m_ids.contains(id))
        return false;
    append(id);
    return true;
}

void KRbAppRecommendIdList::clear()
{
    m_list.clear();
    m_ids.clear();
}
