// The About box: the About picture and the program's name, rights and credits, closed with OK.
#pragma once

#include "platform/dialog.h"

class CAboutDlg : public platform::Dialog {};
