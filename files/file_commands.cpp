#include "files/file_commands.h"

#include <optional>
#include <utility>

#include "files/csv.h"
#include "files/file_access.h"
#include "files/text_conversion.h"
#include "files/tsv.h"
#include "model/document.h"
#include "texts/dictionary.h"
#include "texts/tools.h"

namespace {

// Changes A to Z only, whatever the locale; other characters pass through.
char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

// The name ends in the extension (ignoring case) and is longer than it.
bool endsWith(const std::u16string& path, std::u16string_view extension) {
    if (path.size() <= extension.size()) return false;
    const std::u16string_view tail =
        std::u16string_view(path).substr(path.size() - extension.size());
    for (std::size_t i = 0; i < extension.size(); ++i)
        if (asciiLower(tail[i]) != extension[i]) return false;
    return true;
}

struct DocumentFile {
    std::u16string path;
    FileFacts facts;
};
std::optional<DocumentFile> documentFile;

}  // namespace

std::u16string fileNameOf(const std::u16string& path) {
    const std::size_t slash = path.find_last_of(u"\\/");
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

FileDialogRequest fileDialogRequest(bool save, bool csv) {
    FileDialogRequest request;
    request.extension = csv ? u"csv" : u"tsv";
    const std::u16string key = toWide(toolKey(currentTool));
    if (save) {
        // An export gets a name of its own, while saving data offers the document's present file
        // first.
        if (csv)
            request.initialName = key + u"-report.csv";
        else if (!documentState.currentPath.empty())
            request.initialName = documentState.currentPath;
        else
            request.initialName = key + u".tsv";
    }
    request.filterText = uiText(csv ? "csvType" : "dataType") + u" (*." + request.extension + u")";
    request.pattern = u"*." + request.extension;
    request.title = uiText(!save ? "open" : csv ? "export" : "save");
    return request;
}

bool hasExtension(const std::u16string& path, bool csv) {
    return endsWith(path, csv ? u".csv" : u".tsv");
}

void saveDocumentTo(const std::u16string& path, bool csv) {
    if (!hasExtension(path, csv)) failWith("write");
    const DocumentState& state = documentState;
    const std::string text =
        csv ? formatReportCsv(state.currentReport) : formatDocument(state.currentDocument);
    // Made before the write, so that nothing after a written file can fail.
    std::u16string status = uiText("saved") + captionSeparator + fileNameOf(path);
    std::u16string savedPath = path;
    writeFileSafely(path, text);
    if (!csv) {
        // Read back as another program would find it: the facts of what now lies there.
        const std::optional<FileFacts> written = fileFacts(path);
        if (written)
            rememberDocumentFile(path, *written);
        else
            documentFile.reset();
        markSaved(std::move(savedPath));
    }
    setStatus(std::move(status));
}

void rememberDocumentFile(std::u16string path, const FileFacts& facts) {
    documentFile = DocumentFile{std::move(path), facts};
}

void rememberRecoveredFile(const std::u16string& path, std::optional<long long> keptAt) {
    std::optional<FileFacts> now = path.empty() ? std::nullopt : fileFacts(path);
    if (!now) {
        documentFile.reset();
        return;
    }
    // The time the copy was kept is no time the file now has: the facts cannot match.
    if (keptAt && now->writeTime > *keptAt) now->writeTime = *keptAt;
    rememberDocumentFile(path, *now);
}

bool changedElsewhere(const std::u16string& path) {
    if (!documentFile || documentFile->path != documentState.currentPath ||
        !samePath(path, documentFile->path))
        return false;
    const std::optional<FileFacts> now = fileFacts(path);
    if (!now) return false;
    const FileFacts& known = documentFile->facts;
    if (now->size != known.size || now->writeTime != known.writeTime) return true;
    // Same size and time: only the content tells, where both digests are known.
    return now->digest && known.digest && *now->digest != *known.digest;
}

std::u16string changedElsewhereQuestion(const std::u16string& path) {
    return fileNameOf(path) + u"\n\n" + uiText("changedElsewhere") + u"\n\n" +
           uiText("replaceChanged");
}

DiscardQuestion discardQuestion() {
    if (!documentState.dirty) return DiscardQuestion::None;
    // An empty table cannot be saved, so the question only offers to go on without it.
    if (documentState.currentDocument.tables[0].empty()) return DiscardQuestion::ClearUnsaved;
    return DiscardQuestion::Unsaved;
}

DropDecision dropDecision(const std::vector<DroppedFile>& files) {
    if (files.empty()) return {};
    if (files.size() > 1) return {u"", "oneFile"};
    const DroppedFile& file = files.front();
    if (file.folder || file.path.empty() || endsWith(file.path, u".lnk")) return {u"", "read"};
    return {file.path, {}};
}
