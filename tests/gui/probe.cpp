/*
 * Puts questions to another program's window thread and reads back text answers. A Probe sets up a
 * shared memory block and a message hook in that thread; ask() writes a question into the block,
 * posts a message and waits for the matching answer number. The functions after it phrase one
 * question each and parse the reply, mostly lines with tab-separated fields. The block holds one
 * question and one answer, so questions go one at a time.
 */
#include "probe.h"

#include <sstream>

// A step that fails ends the setup early, and the destructor releases only what was obtained.
Probe::Probe(const Program& program) : window(program.window) {
    mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                 sizeof(ProbeChannel), probeChannelName(program.processId).c_str());
    if (mapping == nullptr) return;
    channel = static_cast<ProbeChannel*>(
        MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(ProbeChannel)));
    if (channel == nullptr) return;
    // Opening a mapping name that already exists yields its old contents, so the counters are
    // reset before the hook can see them.
    channel->asked = 0;
    channel->answered = 0;
    library = LoadLibraryW((buildRoot() / L"probe" / L"orvel_probe.dll").c_str());
    if (library == nullptr) return;
    auto* procedure =
        reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(library, probeHookName)));
    if (procedure == nullptr) return;
    hook = SetWindowsHookExW(WH_GETMESSAGE, procedure, library,
                             GetWindowThreadProcessId(window, nullptr));
}

Probe::~Probe() {
    // The hook goes before the library that holds its procedure, and the view before its mapping.
    if (hook != nullptr) UnhookWindowsHookEx(hook);
    if (library != nullptr) FreeLibrary(library);
    if (channel != nullptr) UnmapViewOfFile(channel);
    if (mapping != nullptr) CloseHandle(mapping);
}

// Failures come back as text starting with "!", not as exceptions.
std::wstring Probe::ask(const std::wstring& question) {
    if (!ready()) return L"! no probe";
    const std::size_t length = std::min(question.size(), std::size(channel->question) - 1);
    question.copy(channel->question, length);
    channel->question[length] = L'\0';
    // Raised only after the question is complete. The first question gets 1 and waits for answered
    // to be 1; a late answer to an earlier question carries a lower number and does not match.
    const LONG number = InterlockedIncrement(&channel->asked);
    static const UINT message = RegisterWindowMessageW(probeMessageName);
    // Posted: COM works in the program's loop, not inside a sent message.
    if (!PostMessageW(window, message, 0, 0)) return L"! not posted";
    if (!waitUntil([&] { return channel->answered == number; })) return L"! no answer";
    return std::wstring(channel->answer);
}

namespace {

// Keeps empty fields, so positions hold: "a\t\tb" gives three parts, and an empty line gives one
// empty part.
std::vector<std::wstring> split(const std::wstring& line, wchar_t separator) {
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(separator, start);
        parts.push_back(line.substr(start, end - start));
        if (end == std::wstring::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

std::vector<AccessibleNode> accessibleTree(Probe& probe) {
    std::vector<AccessibleNode> tree;
    std::wistringstream lines(probe.ask(L"tree"));
    for (std::wstring line; std::getline(lines, line);) {
        const std::size_t indent = line.find_first_not_of(L' ');
        if (indent == std::wstring::npos) continue;
        const std::vector<std::wstring> fields = split(line.substr(indent), L'\t');
        // This also passes over a failure text from ask(), leaving the tree empty.
        if (fields.size() < 6) continue;
        AccessibleNode node;
        // Two spaces make one level: an indent of 4 is depth 2.
        node.depth = static_cast<int>(indent / 2);
        node.element = fields[0] == L"element";
        node.role = std::stol(fields[1]);
        node.name = fields[2];
        node.value = fields[3];
        std::wistringstream place(fields[4]);
        long left = 0, top = 0, width = 0, height = 0;
        place >> left >> top >> width >> height;
        // The answer gives a size, RECT wants edges: 10 20 300 40 becomes 10, 20, 310, 60.
        node.place = RECT{left, top, left + width, top + height};
        node.childId = std::stol(fields[5]);
        tree.push_back(node);
    }
    return tree;
}

std::wstring treeText(const std::vector<AccessibleNode>& tree) {
    std::wstring text;
    for (const AccessibleNode& node : tree)
        text += std::wstring(2 * static_cast<std::size_t>(node.depth), L' ') +
                (node.element ? L"element " : L"object ") + std::to_wstring(node.role) + L" \"" +
                node.name + L"\" \"" + node.value + L"\"\n";
    return text;
}

std::vector<std::wstring> saidSince(Probe& probe) {
    std::vector<std::wstring> lines;
    std::wistringstream text(probe.ask(L"said"));
    for (std::wstring line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

std::vector<RecordedEvent> recordedEvents(Probe& probe) {
    std::vector<RecordedEvent> events;
    std::wistringstream lines(probe.ask(L"events"));
    for (std::wstring line; std::getline(lines, line);) {
        const std::vector<std::wstring> fields = split(line, L'\t');
        if (fields.size() < 3) continue;
        // Parsed as unsigned first, since hexadecimal fffffffc overflows a 32-bit signed long; the
        // cast then makes it -4.
        events.push_back({std::stoul(fields[0], nullptr, 16),
                          static_cast<long>(std::stoul(fields[1], nullptr, 16)),
                          static_cast<long>(std::stoul(fields[2], nullptr, 16))});
    }
    return events;
}

std::vector<std::wstring> menuCaptions(Probe& probe) {
    const std::wstring answer = probe.ask(L"menu");
    if (answer.starts_with(L"!")) return {};
    // "A\nB\n" splits into "A", "B" and an empty part; an empty answer gives just the empty part,
    // so no captions remain.
    std::vector<std::wstring> captions = split(answer, L'\n');
    captions.pop_back();  // after the last line feed
    return captions;
}

std::wstring infoTip(Probe& probe, HWND list, int item) {
    // Window handles are valid across processes, so the number alone identifies the list.
    const auto handle = static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(list));
    return probe.ask(L"tip\t" + std::to_wstring(handle) + L"\t" + std::to_wstring(item));
}

bool dropFiles(const Program& program, const std::vector<std::filesystem::path>& files) {
    std::wstring question = L"drop";
    for (const std::filesystem::path& file : files) question += L"\t" + file.wstring();
    // The probe lasts for this one question; its hook is removed on return.
    Probe probe(program);
    return probe.ask(question) == L"dropped";
}
