#pragma once
// Value of the setting GRP_SIM_TYPE: which images of a folder or group are
// sampled and compared.
enum GrpSimType { NON = 0, FRIST = 1, BOUND2 = 2, FULL = 3 };
