//{{BLOCK(hills)
//	hills, 16x8@4, 
//	+ regular map (flat), not compressed, 2x1 
#define hillsMapLen 4
const unsigned short hillsMap[2] __attribute__((aligned(4)))=
{
	0x0001,0x0002,
};
