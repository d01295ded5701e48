#include "charts/chartwindow.h"
