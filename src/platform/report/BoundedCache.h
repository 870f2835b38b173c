#pragma once

#include <QHash>

#include <utility>

namespace platform::report {

// A table of results for texts that forgets everything once it holds `maxEntries` of them or
// texts of `maxCharacters` in all: reports repeat their texts (names, codes, captions) row after
// row, so a small table answers nearly all of a long report, and its memory stays bounded
// however many different texts come. Forgetting all at once, rather than refusing new entries,
// keeps it learning as a long report's texts change (each document's numbers repeat on its
// lines, then never again).
template<typename Key, typename T>
class BoundedCache
{
public:
    const T *find(const Key &key) const
    {
        auto it = m_map.constFind(key);
        return it == m_map.constEnd() ? nullptr : &*it;
    }
    // `characters`: the length of the texts the entry holds, key and value.
    void insert(const Key &key, T value, qsizetype characters)
    {
        if (m_map.size() >= maxEntries || m_characters + characters > maxCharacters) {
            m_map.clear();
            m_characters = 0;
        }
        m_map.insert(key, std::move(value));
        m_characters += characters;
    }

private:
    static constexpr qsizetype maxEntries = 8192;
    static constexpr qsizetype maxCharacters = qsizetype(512) * 1024;
    QHash<Key, T> m_map;
    qsizetype m_characters = 0;
};

} // namespace platform::report
