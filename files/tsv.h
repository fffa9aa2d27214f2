// The tab-separated data file.
#pragma once

#include <string>
#include <string_view>

#include "model/document.h"

std::string formatDocument(const DataModel& document);
// The bytes of a data file: UTF-8, or UTF-16 little-endian behind its byte-order mark.
DataModel parseDocument(std::string_view bytes);
