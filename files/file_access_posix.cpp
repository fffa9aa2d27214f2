#include "files/file_access.h"
#include <stdexcept>
std::string readFileBytes(const std::u16string&) { throw std::logic_error("todo"); }
void writeFileSafely(const std::u16string&, const std::string&) { throw std::logic_error("todo"); }
