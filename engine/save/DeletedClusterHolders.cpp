#include "engine/save/DeletedClusterHolders.h"

#include <algorithm>

namespace {

constexpr size_t kFolder = SIZE_MAX;

// A run of clusters [start, end) that a file (or a folder) names; `index` is the place of `start`
// in the file's clusters.
struct ClaimRun {
    uint32_t start;
    uint32_t end;
    size_t file;
    size_t index;  // of a folder: its place in the folders
    bool certain;
};

std::vector<ClaimRun> RunsOf(const std::vector<DeletedFileClusters>& files,
    const std::vector<FolderClaim>& folders)
{
    std::vector<ClaimRun> runs;
    for (size_t f = 0; f < files.size(); ++f) {
        const std::vector<uint32_t>& c = files[f].clusters;
        if (c.empty())
            continue;
        runs.push_back({c[0], c[0] + 1, f, 0, true});
        for (size_t i = 1; i < c.size(); ++i) {
            ClaimRun& last = runs.back();
            if (!last.certain && last.file == f && c[i] == last.end)
                ++last.end;
            else
                runs.push_back({c[i], c[i] + 1, f, i, false});
        }
    }
    for (size_t i = 0; i < folders.size(); ++i) {
        if (folders[i].start < folders[i].end)
            runs.push_back({folders[i].start, folders[i].end, kFolder, i, true});
    }
    std::sort(runs.begin(), runs.end(), [](const ClaimRun& a, const ClaimRun& b) { return a.start < b.start; });
    return runs;
}

std::pair<uint64_t, uint64_t> StampOf(const DeletedFileClusters& f)
{
    return {f.written, f.made};
}

// Which of the claims on one cluster holds it; null for none. A folder holds it against every guess
// and every file written no later than it; of the files named there first that are left, the one
// written later; one whose first cluster lies in another's guess by the proof of its start.
const ClaimRun* Holder(const std::vector<DeletedFileClusters>& files, const std::vector<FolderClaim>& folders,
    const std::vector<const ClaimRun*>& active, const std::function<StartProof(size_t file)>& proof)
{
    bool folder = false;
    uint64_t folderWritten = 0;
    for (const ClaimRun* r : active) {
        if (r->file == kFolder) {
            folder = true;
            folderWritten = std::max(folderWritten, folders[r->index].written);
        }
    }
    const ClaimRun* latest = nullptr;
    const ClaimRun* folderRun = nullptr;
    bool tie = false;
    size_t guesses = 0;
    const ClaimRun* guess = nullptr;
    for (const ClaimRun* r : active) {
        if (r->file == kFolder) {
            folderRun = r;
            continue;
        }
        if (!r->certain) {
            ++guesses;
            guess = r;
            continue;
        }
        if (folder && files[r->file].written <= folderWritten)
            continue;
        if (latest == nullptr || StampOf(files[r->file]) > StampOf(files[latest->file])) {
            latest = r;
            tie = false;
        } else if (StampOf(files[r->file]) == StampOf(files[latest->file])) {
            tie = true;
        }
    }
    if (latest == nullptr)
        return folderRun;
    if (tie)
        return nullptr;
    if (guesses == 0 || folder)
        return latest;
    // A first cluster that an entry names outweighs a guess unless its bytes show it written over,
    // and only a file written later can have written over it: an older guess, or one of stamps alike,
    // does not take a cluster from the file its own entry names there (the guess is the doubtful one).
    const StartProof p = proof ? proof(latest->file) : StartProof::kOwnHeader;
    if (p == StartProof::kOtherBytes && guesses == 1 && StampOf(files[guess->file]) > StampOf(files[latest->file]))
        return guess;
    if (p == StartProof::kOtherBytes && guesses > 1)
        return nullptr;
    return latest;
}

}  // namespace

std::vector<size_t> DecideClusterHolders(const std::vector<DeletedFileClusters>& files,
    const std::vector<FolderClaim>& folders, const std::function<StartProof(size_t file)>& proof)
{
    std::vector<size_t> heldFrom(files.size(), kHoldsEveryCluster);
    const std::vector<ClaimRun> runs = RunsOf(files, folders);
    const auto lost = [&](const ClaimRun& r) { return r.file != kFolder && heldFrom[r.file] != kHoldsEveryCluster; };
    std::vector<const ClaimRun*> active;
    size_t next = 0;
    uint32_t at = runs.empty() ? 0 : runs[0].start;
    while (next < runs.size() || !active.empty()) {
        // The claims on the clusters from `at` on: those that still run there, and those that begin there.
        active.erase(std::remove_if(active.begin(), active.end(),
                         [&](const ClaimRun* r) { return r->end <= at || lost(*r); }),
            active.end());
        for (; next < runs.size() && runs[next].start <= at; ++next) {
            if (!lost(runs[next]))
                active.push_back(&runs[next]);
        }
        if (active.size() >= 2) {
            // The cluster `at` decided; the same claims run on to the next boundary alike.
            const ClaimRun* holder = Holder(files, folders, active, proof);
            for (const ClaimRun* r : active) {
                if (r != holder && r->file != kFolder)
                    heldFrom[r->file] = r->index + (at - r->start);
            }
            active.erase(std::remove_if(active.begin(), active.end(), [&](const ClaimRun* r) { return lost(*r); }),
                active.end());
        }
        // The next boundary: where a claim ends or the next begins.
        uint32_t to = next < runs.size() ? runs[next].start : UINT32_MAX;
        for (const ClaimRun* r : active)
            to = std::min(to, r->end);
        if (to == UINT32_MAX)
            break;
        at = std::max(to, at + 1);
    }
    return heldFrom;
}
