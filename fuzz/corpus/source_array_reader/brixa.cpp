#include "BG_Externs.h"

const u16 bgMap[4]ALIGN4 = 
{
0x0001,0x0402,
0xF3FF
};
const TEnemyList list[]ALIGN4 = {
	3,			-1,		(100<<16),	(40<<16),
};
extern "C" { u8 a[2][2] = {{1,2},{3,-4}}; }
/* c */ s16 d[] = {-1};
