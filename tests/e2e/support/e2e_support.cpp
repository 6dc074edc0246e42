#include "e2e/support/e2e_support.h"
