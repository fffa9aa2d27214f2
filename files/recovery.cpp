#include "files/recovery.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "files/file_access.h"
#include "files/text_conversion.h"
#include "files/tsv.h"
#include "model/document.h"
#include "model/helpers.h"
#include "texts/tools.h"

namespace fs = std::filesystem;

namespace {

constexpr std::u16string_view copyExtension = u".tsv";
constexpr std::u16string_view pathExtension = u".path";
constexpr std::u16string_view answeredExtension = u".answered";

// The width is a minimum: 7 at width 2 gives "07", 12 at width 1 gives "12". The value must not be
// negative.
void appendDigits(std::u16string& text, int value, int width) {
    std::u16string digits;
    for (int i = 0; i < width || value > 0; ++i) {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    }
    text += digits;
}

// The closing hyphen keeps out files of a tool whose key merely begins with this one.
std::u16string toolPrefix() { return toWide(toolKey(currentTool)) + u"-"; }

std::u16string sideFileOf(const std::u16string& copyPath, std::u16string_view extension) {
    return copyPath.substr(0, copyPath.size() - copyExtension.size()) + std::u16string(extension);
}

// The side file that holds the document's own path: the copy's name with ".path".
std::u16string pathFileOf(const std::u16string& copyPath) {
    return sideFileOf(copyPath, pathExtension);
}

// The mark of a copy answered but not removed: the copy's name with ".answered".
std::u16string answeredMarkOf(const std::u16string& copyPath) {
    return sideFileOf(copyPath, answeredExtension);
}

void removeSideFile(const std::u16string& path) {
    std::error_code error;
    fs::remove(fs::path(path), error);
}

// With an error code the query does not throw; a path that cannot be looked at counts as absent.
bool exists(const std::u16string& path) {
    std::error_code error;
    return fs::exists(fs::path(path), error);
}

// Whether no later start should offer the copy: it carries the mark, or it was emptied where no
// mark could be made (no document is empty, and an empty copy holds nothing to offer).
bool answered(const std::u16string& copyPath) {
    std::error_code error;
    if (fs::is_regular_file(fs::path(answeredMarkOf(copyPath)), error)) return true;
    const std::uintmax_t size = fs::file_size(fs::path(copyPath), error);
    return !error && size == 0;
}

// Digits at that place of the name, or -1.
int number(std::u16string_view text, std::size_t at, std::size_t width) {
    if (at + width > text.size()) return -1;
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < u'0' || text[i] > u'9') return -1;
        value = value * 10 + (text[i] - u'0');
    }
    return value;
}

// A copy's moment and its number within the second, read back from its name after the tool's
// prefix ("20261220-153045", perhaps "-2", then ".tsv").
struct NameOrder {
    LocalTime time;
    int number = 1;
    // Compares as numbers from year down to copy number, so "-10" ranks after "-9", which text
    // order would reverse. The tuple refers to the members, so the object must outlive it.
    auto key() const {
        return std::tie(time.year, time.month, time.day, time.hour, time.minute, time.second,
                        number);
    }
};

std::optional<NameOrder> orderInName(std::u16string_view rest) {
    // The 15 characters are eight date digits, a hyphen and six time digits. The length test comes
    // first, so that index 8 exists.
    if (!rest.ends_with(copyExtension) || rest.size() < 15 + copyExtension.size() ||
        rest[8] != u'-')
        return std::nullopt;
    NameOrder order{{number(rest, 0, 4), number(rest, 4, 2), number(rest, 6, 2), number(rest, 9, 2),
                     number(rest, 11, 2), number(rest, 13, 2)}};
    const LocalTime& t = order.time;
    for (int part : {t.year, t.month, t.day, t.hour, t.minute, t.second})
        if (part < 0) return std::nullopt;
    // For "20261220-153045-2.tsv", 21 characters, this leaves 21 - 15 - 4 = 2 of them: "-2".
    const std::u16string_view tail = rest.substr(15, rest.size() - 15 - copyExtension.size());
    if (!tail.empty()) {
        // A hyphen and one or two digits, enough for the highest number keepRecoveryCopy gives
        // out, 99.
        order.number = tail.size() >= 2 && tail[0] == u'-' && tail.size() <= 3
                           ? number(tail, 1, tail.size() - 1)
                           : -1;
        // Refuses failed reads and "-1" alike, since a first copy carries no number.
        if (order.number < 2) return std::nullopt;
    }
    return order;
}

// The clock now, counted as fileWriteTime counts.
long long fileTimeNow() {
    using namespace std::chrono;
    // The Unix epoch, 1970, is this many seconds after the Windows one, 1601.
    constexpr long long epochDistance = 11644473600LL;
    return duration_cast<duration<long long, std::ratio<1, 10000000>>>(
               system_clock::now().time_since_epoch())
               .count() +
           epochDistance * 10000000LL;
}

// A write time this far past the clock still counts as now: some disks keep times rounded up to
// two seconds.
constexpr long long clockSlack = 2 * 10000000LL;

// One of the current tool's copies, as the folder lists it.
struct ListedCopy {
    std::u16string path;
    NameOrder order;
    long long written = LLONG_MIN;  // a copy whose time cannot be told counts as the oldest
    // Written when the clock was set ahead of the clock now: it was written before now in real
    // time, but how long before cannot be told, so it comes after every copy whose time is no
    // later than now.
    bool ahead = false;

    // Newer first by the file's own write time; the name only tells apart copies written in
    // the same moment (or on a disk that keeps coarse times).
    auto key() const { return std::tuple_cat(std::tuple(!ahead), std::tie(written), order.key()); }
};

std::vector<ListedCopy> copiesIn(const std::u16string& folder) {
    const std::u16string prefix = toolPrefix();
    const long long now = fileTimeNow();
    std::vector<ListedCopy> copies;
    std::error_code error;
    for (fs::directory_iterator entry(fs::path(folder), error), end; !error && entry != end;
         entry.increment(error)) {
        std::u16string name;
        try {
            name = entry->path().filename().u16string();
        } catch (const std::exception&) {
            continue;  // a name that is not text is no copy of ours
        }
        if (!name.starts_with(prefix)) continue;
        const std::optional<NameOrder> order =
            orderInName(std::u16string_view(name).substr(prefix.size()));
        std::error_code kind;
        if (!order || !entry->is_regular_file(kind)) continue;
        ListedCopy copy{entry->path().u16string(), *order};
        copy.written = fileWriteTime(copy.path).value_or(LLONG_MIN);
        copy.ahead = copy.written > now && copy.written - now > clockSlack;
        copies.push_back(std::move(copy));
    }
    return copies;
}

// Removes this tool's oldest copies beyond the newest ten, never the one just kept. Copies already
// answered go first, then the unanswered ones in the order findRecoveryCopy offers them, from
// the last: never one offered before a copy that stays. A copy that cannot go now is tried again
// when the next copy is kept; the new copy is safe either way.
void pruneCopies(const std::u16string& folder, const std::u16string& kept) {
    std::vector<ListedCopy> copies = copiesIn(folder);
    std::erase_if(copies, [&kept](const ListedCopy& copy) { return copy.path == kept; });
    if (copies.size() < keptCopiesPerTool) return;
    std::vector<std::pair<bool, ListedCopy>> ranked;
    for (ListedCopy& copy : copies) ranked.emplace_back(!answered(copy.path), std::move(copy));
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return std::tuple_cat(std::tie(a.first), a.second.key()) >
               std::tuple_cat(std::tie(b.first), b.second.key());
    });
    for (std::size_t i = keptCopiesPerTool - 1; i < ranked.size(); ++i)
        removeRecoveryCopy(ranked[i].second.path);
}

// Empties the copy in place, for a folder where no mark can be made: this needs only the copy
// itself to be writable.
bool emptyInPlace(const std::u16string& copyPath) {
    {
        std::ofstream file(fs::path(copyPath), std::ios::binary | std::ios::trunc);
        if (!file.is_open()) return false;
        file.close();
        if (file.fail()) return false;
    }
    std::error_code error;
    const std::uintmax_t size = fs::file_size(fs::path(copyPath), error);
    return !error && size == 0;
}

}  // namespace

LocalTime localTimeNow() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);  // one thread: the static result is ours
    if (local == nullptr) return {};
    // The C library counts years from 1900 and months from 0.
    return {local->tm_year + 1900, local->tm_mon + 1, local->tm_mday,
            local->tm_hour,        local->tm_min,     local->tm_sec};
}

std::u16string recoveryFolder() {
    const std::u16string data = localDataFolder();
    // Without a data folder the result is empty: keeping a copy then fails, and searching finds
    // nothing.
    if (data.empty()) return {};
    return (fs::path(data) / u"Orvel-1" / u"Recovered").u16string();
}

std::u16string recoveryFileName(const LocalTime& time, int number) {
    std::u16string name = toolPrefix();
    appendDigits(name, time.year, 4);
    appendDigits(name, time.month, 2);
    appendDigits(name, time.day, 2);
    name += u'-';
    appendDigits(name, time.hour, 2);
    appendDigits(name, time.minute, 2);
    appendDigits(name, time.second, 2);
    // The first copy of a second has no number; the next one ends in "-2".
    if (number > 1) {
        name += u'-';
        appendDigits(name, number, 1);
    }
    return name + std::u16string(copyExtension);
}

std::u16string keepRecoveryCopy(const std::u16string& folder, const LocalTime& now) {
    if (folder.empty()) failWith("write");
    const DocumentState& state = documentState;
    const std::string document = formatDocument(state.currentDocument);
    const std::string originalPath = toUtf8(state.currentPath);

    std::error_code error;
    fs::create_directories(fs::path(folder), error);
    if (error) failWith("write");
    // Another window of this tool may keep its copy in the same second, even at the same moment:
    // a name is taken only by a file written new under it, the path first when there is one (a
    // copy is never found without the place it belongs to). A name another window took, or one
    // whose side files are still there, goes to the next number.
    std::u16string copy;
    for (int n = 1;; ++n) {
        if (n > 99) failWith("write");
        copy = (fs::path(folder) / recoveryFileName(now, n)).u16string();
        if (exists(copy) || exists(pathFileOf(copy)) || exists(answeredMarkOf(copy))) continue;
        if (!originalPath.empty() && !writeNewFile(pathFileOf(copy), originalPath)) continue;
        bool written = false;
        try {
            written = writeNewFile(copy, document);
        } catch (...) {
            if (!originalPath.empty()) removeSideFile(pathFileOf(copy));
            throw;
        }
        if (written) break;
        // A window without a path took the copy's name meanwhile: the path is ours to take back.
        if (!originalPath.empty()) removeSideFile(pathFileOf(copy));
    }
    pruneCopies(folder, copy);
    return copy;
}

std::optional<RecoveryCopy> findRecoveryCopy(const std::u16string& folder) {
    if (folder.empty()) return std::nullopt;
    std::optional<ListedCopy> newestListed;
    for (ListedCopy& copy : copiesIn(folder)) {
        if ((newestListed && copy.key() <= newestListed->key()) || answered(copy.path)) continue;
        newestListed = std::move(copy);
    }
    if (!newestListed) return std::nullopt;
    RecoveryCopy newest{newestListed->path, u"", newestListed->order.time};
    const std::u16string pathFile = pathFileOf(newest.copyPath);
    if (exists(pathFile)) {
        // An unreadable path leaves the copy without one: it is still the user's work.
        try {
            newest.originalPath = toWide(readFileBytes(pathFile));
        } catch (const UserError&) {
        }
    }
    return newest;
}

bool removeRecoveryCopy(const std::u16string& copyPath) {
    std::error_code error;
    fs::remove(fs::path(copyPath), error);
    if (exists(copyPath)) return false;
    // The side files go only with the copy: the path still belongs to a copy that stays.
    fs::remove(fs::path(pathFileOf(copyPath)), error);
    fs::remove(fs::path(answeredMarkOf(copyPath)), error);
    return true;
}

CopyRemoval dropRecoveryCopy(const std::u16string& copyPath) {
    if (removeRecoveryCopy(copyPath)) return CopyRemoval::removed;
    // A copy held open by another program, or made read-only: a mark beside it. A folder where
    // nothing can be made or removed may still let the copy itself be written: emptied, it
    // holds nothing to offer. The user has answered, and on Yes the work is in the window.
    try {
        writeFileSafely(answeredMarkOf(copyPath),
                        toUtf8(fs::path(copyPath).filename().u16string()));
        return CopyRemoval::setAside;
    } catch (const UserError&) {
    }
    return emptyInPlace(copyPath) ? CopyRemoval::setAside : CopyRemoval::stays;
}
