@{{BLOCK(hills)
	.section .rodata
	.align	2
	.global hillsTiles		@ 8 unsigned chars
hillsTiles:
	.word 0x00000000,0x252DDEA3

	.section .rodata
hillsMap:
	.hword 0x0001,0x0402
	.byte 1,2
