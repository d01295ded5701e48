#pragma once
#include "loglist/logentry.h"
