@ Start-up code: the cartridge header the console reads, then the jump into
@ C with stacks set, initialised data copied into fast RAM and the rest zeroed.

    .section .crt0, "ax"
    .arm
    .global _start
_start:
    b       reset

@ 0x04-0x9F: the boot logo area. It is left empty: emulators start the
@ program without it, the console's own start-up refuses it.
    .fill   156, 1, 0

@ 0xA0-0xBC: title, game code, maker code, fixed value, unit, device,
@ reserved, version. Their sum makes the complement check that follows.
    .set    header_sum, 0
    .macro  header_byte value
    .byte   \value
    .set    header_sum, header_sum + \value
    .endm
    .irp    c, 'B', 'R', 'I', 'X', 'A', ' ', 'M', 'A', 'P', 0, 0, 0
    header_byte \c
    .endr
    .irp    c, 'B', 'R', 'X', 'E', '0', '0'
    header_byte \c
    .endr
    header_byte 0x96
    .irp    c, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
    header_byte \c
    .endr
    .byte   (-(header_sum) - 0x19) & 0xFF
    .fill   2, 1, 0

@ 0xC0: the program.
reset:
    mov     r0, #0x12               @ IRQ mode
    msr     cpsr_c, r0
    ldr     sp, =__sp_irq
    mov     r0, #0x1F               @ system mode, where the program runs
    msr     cpsr_c, r0
    ldr     sp, =__sp_usr

    ldr     r0, =__data_lma
    ldr     r1, =__data_start
    ldr     r2, =__data_end
1:  cmp     r1, r2
    ldrlo   r3, [r0], #4
    strlo   r3, [r1], #4
    blo     1b

    ldr     r1, =__bss_start
    ldr     r2, =__bss_end
    mov     r3, #0
2:  cmp     r1, r2
    strlo   r3, [r1], #4
    blo     2b

    ldr     r0, =main
    mov     lr, pc
    bx      r0
3:  b       3b

    .pool

@ The interrupt handler, called in ARM state by the console's own start-up
@ program: acknowledges the interrupts that are both enabled and raised, and
@ adds them to the flags its wait calls check at 0x03007FF8.
    .global IrqHandler
    .type   IrqHandler, %function
IrqHandler:
    mov     r0, #0x04000000
    ldr     r1, [r0, #0x200]!       @ r0 = IE's address; r1 = IE | IF << 16
    and     r1, r1, r1, lsr #16
    strh    r1, [r0, #2]            @ writing a 1 to IF clears that bit
    ldr     r2, =0x03007FF8
    ldrh    r3, [r2]
    orr     r3, r3, r1
    strh    r3, [r2]
    bx      lr

    .pool
