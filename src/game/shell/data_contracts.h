#pragma once
// The contracts of every screen of the game, gathered in the order a player meets them.

#include "services/data_contract.h"

// Everything every screen of the game asks of the data files, with the picture paths the
// code builds by number (every style, colour and per-animal folder) spelled out.
DataContracts allDataContracts();
