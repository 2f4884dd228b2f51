#pragma once
// The four salons' needs: their hair layers, folders and progressive-tool sounds come from
// the animal tables the salon itself reads; the names the salon code spells out in place are
// listed here.

#include "shell/data_contract.h"

void declareSalonData(DataContracts& out);
