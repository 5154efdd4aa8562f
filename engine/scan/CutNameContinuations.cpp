#include "engine/scan/CutNameContinuations.h"

#include "engine/fat/FatDirectoryEntry.h"

#include <algorithm>
#include <tuple>

namespace {

// The key a deleted name's next part goes on with: its checksum, and the deleted mark as its number.
int32_t DeletedKey(uint8_t checksum)
{
    return static_cast<int32_t>(checksum) << 8 | morvick::kFatDeletedMark;
}

}  // namespace

CutNameContinuations::CutNameContinuations(const std::vector<FreeEntryCluster>& clusters, const std::vector<Cut>& cuts)
{
    std::unordered_map<int32_t, std::vector<Event>> events;
    for (const FreeEntryCluster& c : clusters) {
        const int32_t key = KeyOf(c);
        if (key >= 0)
            events[key].push_back({c.cluster, false});
        // Live entries' names go on by their parts' numbers, not by their checksum alone.
        if (!c.live && c.full && c.endsInName && c.pending < kNoName) {
            events[DeletedKey(static_cast<uint8_t>(c.pending))].push_back({c.cluster, true});
            m_cutKeys[c.cluster] = DeletedKey(static_cast<uint8_t>(c.pending));
        }
    }
    for (const Cut& cut : cuts) {
        events[DeletedKey(cut.checksum)].push_back({cut.cluster, true});
        m_cutKeys[cut.cluster] = DeletedKey(cut.checksum);
    }
    for (auto& [key, found] : events) {
        // A cluster that goes on with a name goes on from a cut before it, never from its own end.
        std::sort(found.begin(), found.end(),
            [](const Event& x, const Event& y) { return std::tie(x.cluster, x.cut) < std::tie(y.cluster, y.cut); });
        std::vector<int32_t> values;
        for (const Event& e : found)
            values.push_back(e.cut ? 1 : -1);
        m_byKey.emplace(key, Key{std::move(found), SuffixShortfall(values)});
    }
}

int32_t CutNameContinuations::KeyOf(const FreeEntryCluster& c)
{
    // A file's data before its entries, a whole name first, or a short entry whose checksum went with
    // its deleted first character: nothing to count by.
    if (c.dataBytes != 0 || (c.nameTailBytes == 0 && !c.leadShort) || c.leadWhole || c.lead == kNoName)
        return -1;
    return static_cast<int32_t>(c.lead) << 8 | c.leadOrder;
}

size_t CutNameContinuations::Find(const Key& key, uint32_t cluster, bool cut)
{
    const auto it = std::lower_bound(key.events.begin(), key.events.end(), Event{cluster, cut},
        [](const Event& x, const Event& y) { return std::tie(x.cluster, x.cut) < std::tie(y.cluster, y.cut); });
    return it != key.events.end() && it->cluster == cluster && it->cut == cut
        ? static_cast<size_t>(it - key.events.begin())
        : key.events.size();
}

bool CutNameContinuations::OnlyOneAfter(const FreeEntryCluster& c, uint32_t after) const
{
    const int32_t key = KeyOf(c);
    if (key < 0)
        return true;
    const auto it = m_byKey.find(key);
    if (it == m_byKey.end())
        return true;
    const std::vector<Event>& events = it->second.events;
    const auto first = std::upper_bound(events.begin(), events.end(), after,
        [](uint32_t value, const Event& e) { return value < e.cluster; });
    return it->second.balance.From(static_cast<size_t>(first - events.begin())) <= 1;
}

void CutNameContinuations::Linked(const FreeEntryCluster& c, uint32_t from)
{
    auto zero = [this](int32_t key, uint32_t cluster, bool cut) {
        const auto it = m_byKey.find(key);
        if (it == m_byKey.end())
            return;
        const size_t at = Find(it->second, cluster, cut);
        if (at < it->second.events.size())
            it->second.balance.Set(at, 0);
    };
    const int32_t key = KeyOf(c);
    if (key >= 0)
        zero(key, c.cluster, false);
    const auto cut = m_cutKeys.find(from);
    if (cut != m_cutKeys.end())
        zero(cut->second, from, true);
}
