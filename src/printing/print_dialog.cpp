#include "printing/print_request.h"
