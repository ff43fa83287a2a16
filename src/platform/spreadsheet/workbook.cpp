#include "platform/spreadsheet/workbook.h"
