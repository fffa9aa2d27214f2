// Test stand-in for python314.dll under Wine: the ten entry points of the embedding
// interface, each forwarded over loopback TCP to python_server.py, which runs them on a real
// CPython. Objects live on the server; here they are handles. Never packaged.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

// Must match python_server.py.
enum Operation : std::uint8_t {
    initializeOperation = 1,
    runOperation,
    addModuleOperation,
    getAttributeOperation,
    fromStringOperation,
    callOperation,
    asUtf8Operation,
    decRefOperation,
    clearOperation,
    finalizeOperation,
};

constexpr int defaultPort = 47314;

SOCKET server = INVALID_SOCKET;
bool initialized = false;
// UTF-8 forms handed out by PyUnicode_AsUTF8AndSize, kept until their object is gone.
std::map<std::int64_t, std::string> utf8Forms;

struct Request {
    std::string bytes;

    explicit Request(Operation operation) : bytes(1, char(operation)) {}
    Request& number(std::int64_t value) {
        for (int i = 0; i < 8; ++i) bytes += char((std::uint64_t(value) >> (8 * i)) & 0xFF);
        return *this;
    }
    Request& text(const char* data, std::size_t size) {
        for (int i = 0; i < 4; ++i) bytes += char((size >> (8 * i)) & 0xFF);
        bytes.append(data, size);
        return *this;
    }
    Request& text(const char* data) { return text(data, std::strlen(data)); }
};

void disconnect() {
    if (server != INVALID_SOCKET) closesocket(server);
    server = INVALID_SOCKET;
    utf8Forms.clear();
}

bool sendAll(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        int part = send(server, bytes.data() + sent, int(bytes.size() - sent), 0);
        if (part <= 0) return false;
        sent += part;
    }
    return true;
}

bool receiveAll(char* data, std::size_t size) {
    std::size_t received = 0;
    while (received < size) {
        int part = recv(server, data + received, int(size - received), 0);
        if (part <= 0) return false;
        received += part;
    }
    return true;
}

std::uint64_t littleEndian(const unsigned char* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) value |= std::uint64_t(bytes[i]) << (8 * i);
    return value;
}

// One request and its answer: a number, then the rest of the reply. A broken connection
// ends the session: every later call fails as a call of an uninitialised runtime would.
bool exchange(const Request& request, std::int64_t& value, std::string* rest = nullptr) {
    if (server == INVALID_SOCKET) return false;
    std::string framed;
    for (int i = 0; i < 4; ++i) framed += char((request.bytes.size() >> (8 * i)) & 0xFF);
    framed += request.bytes;
    unsigned char header[4];
    if (!sendAll(framed) || !receiveAll(reinterpret_cast<char*>(header), 4)) {
        disconnect();
        return false;
    }
    std::string reply(littleEndian(header, 4), '\0');
    if (reply.size() < 8 || !receiveAll(reply.data(), reply.size())) {
        disconnect();
        return false;
    }
    value = std::int64_t(littleEndian(reinterpret_cast<const unsigned char*>(reply.data()), 8));
    if (rest != nullptr) *rest = reply.substr(8);
    return true;
}

std::int64_t handleOf(void* object) {
    return std::int64_t(reinterpret_cast<std::uintptr_t>(object));
}

void* objectOf(std::int64_t handle) { return reinterpret_cast<void*>(std::uintptr_t(handle)); }

// An object handed out by the server, or null for a failed call.
void* objectCall(const Request& request) {
    std::int64_t handle = 0;
    return exchange(request, handle) ? objectOf(handle) : nullptr;
}

int portNumber() {
    const char* text = std::getenv("ORVEL_PYTHON_PORT");
    int port = text != nullptr ? std::atoi(text) : 0;
    return port > 0 && port < 65536 ? port : defaultPort;
}

// Refused at once when nothing listens; the timeouts keep a stalled server from hanging a test.
bool connectToServer() {
    // Wine's sockets break once ws2_32 has been unloaded with a previous runtime and loaded
    // again: it stays, started, for the life of the process.
    static const bool started = [] {
        HMODULE winsock = nullptr;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN, L"ws2_32.dll", &winsock);
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    if (!started) return false;
    server = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (server == INVALID_SOCKET) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(u_short(portNumber()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    DWORD timeout = 60000;
    BOOL noDelay = TRUE;
    setsockopt(server, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout),
               sizeof timeout);
    setsockopt(server, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&timeout),
               sizeof timeout);
    setsockopt(server, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay),
               sizeof noDelay);
    if (connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        disconnect();
        return false;
    }
    return true;
}

}  // namespace

extern "C" {

__declspec(dllexport) void Py_InitializeEx(int initsigs) {
    if (initialized) return;
    initialized = true;
    std::int64_t ignored = 0;
    if (!connectToServer() || !exchange(Request(initializeOperation).number(initsigs), ignored)) {
        std::fprintf(stderr,
                     "python314.dll stand-in: no Python server answers on 127.0.0.1:%d, error %d "
                     "(tools/python-standin start BUILD_DIR)\n",
                     portNumber(), WSAGetLastError());
        disconnect();
    }
}

__declspec(dllexport) int PyRun_SimpleString(const char* command) {
    std::int64_t result = -1;
    if (command == nullptr || !exchange(Request(runOperation).text(command), result)) return -1;
    return int(result);
}

__declspec(dllexport) void* PyImport_AddModule(const char* name) {
    if (name == nullptr) return nullptr;
    return objectCall(Request(addModuleOperation).text(name));
}

__declspec(dllexport) void* PyObject_GetAttrString(void* object, const char* name) {
    if (name == nullptr) return nullptr;
    return objectCall(Request(getAttributeOperation).number(handleOf(object)).text(name));
}

__declspec(dllexport) void* PyUnicode_FromStringAndSize(const char* data, std::ptrdiff_t size) {
    Request request(fromStringOperation);
    request.number(size).number(data == nullptr ? 1 : 0);
    if (data != nullptr && size > 0) request.text(data, std::size_t(size));
    return objectCall(request);
}

__declspec(dllexport) void* PyObject_CallOneArg(void* callable, void* argument) {
    // A window test counts the calculations a command makes: one line per call.
    if (const char* log = std::getenv("ORVEL_CALL_LOG")) {
        if (std::FILE* file = std::fopen(log, "a")) {
            std::fputs("call\n", file);
            std::fclose(file);
        }
    }
    return objectCall(Request(callOperation).number(handleOf(callable)).number(handleOf(argument)));
}

__declspec(dllexport) const char* PyUnicode_AsUTF8AndSize(void* object, std::ptrdiff_t* size) {
    std::int64_t length = -1;
    std::string form;
    if (!exchange(Request(asUtf8Operation).number(handleOf(object)), length, &form) || length < 0) {
        if (size != nullptr) *size = -1;
        return nullptr;
    }
    // The runtime keeps one UTF-8 form per string, alive as long as the string.
    auto kept = utf8Forms.try_emplace(handleOf(object), std::move(form)).first;
    if (size != nullptr) *size = std::ptrdiff_t(kept->second.size());
    return kept->second.c_str();
}

__declspec(dllexport) void Py_DecRef(void* object) {
    if (object == nullptr) return;
    std::int64_t gone = 0;
    if (exchange(Request(decRefOperation).number(handleOf(object)), gone) && gone != 0)
        utf8Forms.erase(handleOf(object));
}

__declspec(dllexport) void PyErr_Clear() {
    std::int64_t ignored = 0;
    exchange(Request(clearOperation), ignored);
}

__declspec(dllexport) int Py_FinalizeEx() {
    if (!initialized) return 0;
    std::int64_t ignored = 0;
    exchange(Request(finalizeOperation), ignored);
    disconnect();
    initialized = false;
    return 0;
}

}  // extern "C"
