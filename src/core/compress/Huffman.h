#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brixa::compress {

// Huffman coding as the BIOS reads it (type 0x24 for 4-bit symbols, 0x28 for
// 8-bit): after the header, the tree table (its size byte, the root, then
// the nodes in pairs), then the codes in little-endian words read from the
// top bit down.
//
// A node finds its two children at most 64 pairs after its own, which a
// plain Huffman tree of many symbols can overstep when laid out in breadth-
// or depth-first order. The pairs are placed one at a time: a node whose
// children would otherwise move out of reach goes first, and among the rest
// the one with the smallest subtree, so that small subtrees are finished
// before they pile up. Should a tree still not fit, its weights are halved
// and the tree built again, which ends at the tree of equal weights.

// The stream for the bytes (at most kMaxStreamBytes) with 4- or 8-bit symbols.
std::vector<uint8_t> EncodeHuffman(const uint8_t* data, std::size_t size, int symbolBits);

// Decodes a whole stream into `out`; false with `message` (and `out` empty)
// when the header is not Huffman, the tree table or the codes end early or
// a node points past the end of the table.
bool DecodeHuffman(const uint8_t* stream, std::size_t length, std::vector<uint8_t>& out,
                   std::string& message);

} // namespace brixa::compress
