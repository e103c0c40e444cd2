/*
 * Keeps a running byte total, a list in order of showing and a hash pointing into it, so no
 * picture has to be searched for in the list.
 */
#include "images/vezuzedorudedpicturebudget.h"

QStringList VEzuZedorudedPictureBudget::shown(const QString &key, qint64 bytes)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        m_order.push_back(key);
        it = m_entries.insert(key, Entry { std::prev(m_order.end()), 0 });
    } else {
        m_order.splice(m_order.end(), m_order, it->position);
    }
    m_total += bytes - it->bytes;
    it->bytes = bytes;

    QStringList released;
    // With a limit of 10, A holding 6 and B shown with 7 make 13: A is named and 7 remain. A
    // single picture above the limit stays.
    while (m_total > m_limit && m_order.front() != key) {
        const QString oldest = m_order.front();
        released.append(oldest);
        remove(oldest);
    }
    return released;
}

void VEzuZedorudedPictureBudget::remove(const QString &key)
{
    const auto it = m_entries.find(key);
    if (it == m_entries.end())
        return;
    m_total -= it->bytes;
    m_order.erase(it->position);
    m_entries.erase(it);
}
