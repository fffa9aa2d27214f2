// The delete command with its question.
#pragma once

void deleteSelectedRow();
