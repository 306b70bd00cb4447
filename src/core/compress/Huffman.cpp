/*
 * Encodes bytes into a Huffman stream and decodes one back. Encoding counts symbol weights, builds
 * the tree, lays it out as a byte table, and repeats with flatter weights until the table fits;
 * the codes are then collected from that same tree and written through BitWriter. Decoding builds
 * no tree but follows the table's bytes directly, one bit a step. Both sides must agree on the
 * six-bit child offset, the two leaf flags, low nibble first and the top-down bit order.
 */
#include "compress/Huffman.h"

#include "compress/StreamHeader.h"

#include <algorithm>
#include <optional>
#include <queue>
#include <tuple>

namespace brixa::compress {

namespace {

// Pairs beyond a node's own within which its children must lie.
constexpr int kReach = 64;

struct Node {
    uint64_t weight = 0;
    int child[2] = {-1, -1}; // both -1 for a leaf
    int symbol = 0;
    int internalBelow = 0; // internal nodes in the subtree, this one included
    bool leaf() const { return child[0] < 0; }
};

// Builds the tree over every symbol of non-zero weight (at least two
// leaves: unused symbols make up the number). Returns the nodes, root last.
std::vector<Node> buildTree(const std::vector<uint64_t>& weights) {
    std::vector<Node> nodes;
    for (std::size_t s = 0; s < weights.size(); ++s)
        if (weights[s] > 0)
            nodes.push_back(Node{weights[s], {-1, -1}, int(s), 0});
    // The root must be an internal node so that each code has at least one bit. Data made only of
    // symbol 5 gets symbol 0 as a second leaf, and empty data gets symbols 0 and 1.
    for (std::size_t s = 0; nodes.size() < 2; ++s)
        if (weights[s] == 0)
            nodes.push_back(Node{0, {-1, -1}, int(s), 0});
    // Lightest first; among equals the older node, so the result is stable.
    using Entry = std::pair<uint64_t, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        queue.push({nodes[i].weight, int(i)});
    while (queue.size() > 1) {
        const int a = queue.top().second;
        queue.pop();
        const int b = queue.top().second;
        queue.pop();
        Node parent;
        parent.weight = nodes[std::size_t(a)].weight + nodes[std::size_t(b)].weight;
        parent.child[0] = a;
        parent.child[1] = b;
        parent.internalBelow =
            1 + nodes[std::size_t(a)].internalBelow + nodes[std::size_t(b)].internalBelow;
        // `nodes` may reallocate here, which is why a and b are indices, not references.
        nodes.push_back(parent);
        queue.push({parent.weight, int(nodes.size() - 1)});
    }
    return nodes;
}

// The tree table from its size byte on, or nothing when some node's
// children cannot be placed within reach.
std::optional<std::vector<uint8_t>> layOut(const std::vector<Node>& nodes) {
    const int leaves = int(nodes.size() + 1) / 2;
    // The size byte and the root take the first pair; each internal node's
    // children one more. The table fills whole words.
    const std::size_t tableBytes = (std::size_t(leaves) * 2 + 3) / 4 * 4;
    std::vector<uint8_t> table(tableBytes, 0);
    // Counts pairs less one, padding included: 3 leaves need 6 bytes, rounded up to 8, and store
    // 3, from which the decoder gets (3 + 1) * 2 = 8.
    table[0] = uint8_t(tableBytes / 2 - 1);
    struct Waiting {
        int node;
        int slot;       // the pair holding the node's own byte
        std::size_t at; // that byte's place in the table
    };
    std::vector<Waiting> waiting = {{int(nodes.size() - 1), 0, 1}};
    for (int slot = 1; !waiting.empty(); ++slot) {
        std::size_t pick = waiting.size();
        for (std::size_t w = 0; w < waiting.size(); ++w) {
            const int lastSlot = waiting[w].slot + kReach;
            // Two nodes of one pair share their last slot, so if both are still waiting when it
            // comes, only one can be served and the next round gives up here.
            if (lastSlot < slot)
                return std::nullopt;
            if (pick == waiting.size()) {
                pick = w;
                continue;
            }
            const Waiting& chosen = waiting[pick];
            const int chosenLast = chosen.slot + kReach;
            // Due now beats everything; then close to due; then small subtrees.
            const auto rank = [&](int last, int node) {
                // False sorts before true, so the first two tests put urgent nodes in front; the
                // last field settles ties towards the earlier deadline.
                return std::tuple(last != slot, last - slot > 8,
                                  nodes[std::size_t(node)].internalBelow, last);
            };
            if (rank(lastSlot, waiting[w].node) < rank(chosenLast, chosen.node))
                pick = w;
        }
        const Waiting placed = waiting[pick];
        waiting.erase(waiting.begin() + std::ptrdiff_t(pick));
        const Node& node = nodes[std::size_t(placed.node)];
        uint8_t flags = 0;
        for (int side = 0; side < 2; ++side) {
            const std::size_t at = std::size_t(slot) * 2 + std::size_t(side);
            const Node& child = nodes[std::size_t(node.child[side])];
            if (child.leaf()) {
                table[at] = uint8_t(child.symbol);
                flags |= side == 0 ? 0x80 : 0x40;
            } else {
                waiting.push_back({node.child[side], slot, at});
            }
        }
        // The node's byte can be written only now that its children's pair is known. A node in
        // pair 3 with children in pair 10 stores 6, and one with children 64 pairs ahead stores
        // 63, the most six bits hold. A tree of two leaves has the root byte 0xC0.
        table[placed.at] = uint8_t(flags | (slot - placed.slot - 1));
    }
    return table;
}

// The code of every symbol, as its bits from the root down.
void collectCodes(const std::vector<Node>& nodes, int index, std::vector<uint8_t>& path,
                  std::vector<std::vector<uint8_t>>& codes) {
    const Node& node = nodes[std::size_t(index)];
    if (node.leaf()) {
        codes[std::size_t(node.symbol)] = path;
        return;
    }
    for (uint8_t side = 0; side < 2; ++side) {
        path.push_back(side);
        collectCodes(nodes, node.child[side], path, codes);
        // `path` is shared by the whole recursion, so each push needs its pop before the other
        // side is taken.
        path.pop_back();
    }
}

// Gathers bits from bit 31 down and appends each full word low byte first: 1, 0, 1 and then
// finish() give 00 00 00 A0. Without finish() a last partial word is lost.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
    void put(uint8_t bit) {
        word_ |= uint32_t(bit) << (31 - filled_);
        if (++filled_ == 32)
            flush();
    }
    void finish() {
        if (filled_ > 0)
            flush();
    }

private:
    void flush() {
        for (int shift = 0; shift < 32; shift += 8)
            out_.push_back(uint8_t(word_ >> shift));
        word_ = 0;
        filled_ = 0;
    }
    std::vector<uint8_t>& out_;
    uint32_t word_ = 0;
    int filled_ = 0;
};

} // namespace

std::vector<uint8_t> EncodeHuffman(const uint8_t* data, std::size_t size, int symbolBits) {
    const bool nibbles = symbolBits == 4;
    std::vector<uint64_t> weights(nibbles ? 16 : 256, 0);
    for (std::size_t i = 0; i < size; ++i) {
        if (nibbles) {
            ++weights[data[i] & 15];
            ++weights[data[i] >> 4];
        } else {
            ++weights[data[i]];
        }
    }
    std::vector<Node> nodes = buildTree(weights);
    std::optional<std::vector<uint8_t>> table = layOut(nodes);
    while (!table) {
        // Rounding up keeps a used symbol at 1 or more, so it never drops out of the tree, while 0
        // stays 0: weights 1000, 3 and 0 become 500, 2 and 0.
        for (uint64_t& weight : weights)
            weight = (weight + 1) / 2;
        nodes = buildTree(weights);
        table = layOut(nodes);
    }
    std::vector<std::vector<uint8_t>> codes(weights.size());
    std::vector<uint8_t> path;
    collectCodes(nodes, int(nodes.size() - 1), path, codes);

    std::vector<uint8_t> out;
    WriteStreamHeader(out, nibbles ? kTypeHuffman4 : kTypeHuffman8, size);
    out.insert(out.end(), table->begin(), table->end());
    BitWriter bits(out);
    const auto put = [&](unsigned symbol) {
        for (const uint8_t bit : codes[symbol])
            bits.put(bit);
    };
    const auto putByte = [&](uint8_t byte) {
        if (nibbles) {
            put(byte & 15u);
            put(byte >> 4u);
        } else {
            put(byte);
        }
    };
    for (std::size_t i = 0; i < size; ++i)
        putByte(data[i]);
    // The BIOS writes whole words, so the last one is filled up with the
    // cheapest symbol rather than leaving it to read past the codes.
    const std::size_t cheapest =
        std::size_t(std::max_element(weights.begin(), weights.end()) - weights.begin());
    // Times 17 repeats the nibble in both halves: 11 gives 187, or 0xBB.
    const uint8_t filler = nibbles ? uint8_t(cheapest * 17) : uint8_t(cheapest);
    // Five bytes of data get three fillers; the header is still given 5, so the decoder stops
    // before them.
    for (std::size_t i = size; i % 4 != 0; ++i)
        putByte(filler);
    bits.finish();
    return out;
}

bool DecodeHuffman(const uint8_t* stream, std::size_t length, std::vector<uint8_t>& out,
                   std::string& message) {
    out.clear();
    StreamHeader header;
    if (!ReadStreamHeader(stream, length, header, message))
        return false;
    if (header.type != kTypeHuffman4 && header.type != kTypeHuffman8) {
        message = "The data is not Huffman compressed (its type byte is " +
                  TypeByteText(header.type) + ").";
        return false;
    }
    const bool nibbles = header.type == kTypeHuffman4;
    if (length < 6) {
        message = "The Huffman data ends inside its tree table.";
        return false;
    }
    const std::size_t tableEnd = 4 + (std::size_t(stream[4]) + 1) * 2;
    if (tableEnd > length) {
        message = "The Huffman data ends inside its tree table (" + std::to_string(tableEnd - 4) +
                  " bytes, " + std::to_string(length - 4) + " present).";
        return false;
    }
    std::vector<uint8_t> result;
    // A code takes at least one bit, so the stream yields at most 8 bytes for each of its own;
    // this keeps a large claimed size from reserving more than the data can fill.
    result.reserve(std::min(header.size, length * 8));
    const std::size_t rootAt = 5;
    std::size_t nodeAt = rootAt;
    std::size_t at = tableEnd;
    // Declared outside the loops, like nodeAt, because a code or a pair of nibbles may straddle
    // two words.
    int pendingNibble = -1;
    while (result.size() < header.size) {
        if (length - at < 4) {
            message = EndsEarlyMessage("Huffman", result.size(), header.size);
            return false;
        }
        const uint32_t word = uint32_t(stream[at]) | uint32_t(stream[at + 1]) << 8 |
                              uint32_t(stream[at + 2]) << 16 | uint32_t(stream[at + 3]) << 24;
        at += 4;
        for (int bit = 31; bit >= 0 && result.size() < header.size; --bit) {
            const uint8_t node = stream[nodeAt];
            // Clearing the low bit gives the start of the node's own pair, whichever side it is
            // on; this holds since the table begins at the even byte 4. For a node at byte 11 with
            // offset 6 the children start at 10 + 12 + 2 = 24.
            const std::size_t childAt =
                (nodeAt & ~std::size_t(1)) + std::size_t(node & 0x3F) * 2 + 2;
            if (childAt + 1 >= tableEnd) {
                message = "The Huffman tree's node at byte " + std::to_string(nodeAt) +
                          " points past the end of its table.";
                return false;
            }
            const int side = int(word >> bit & 1);
            const std::size_t taken = childAt + std::size_t(side);
            const bool leaf = node & (side == 0 ? 0x80 : 0x40);
            if (!leaf) {
                nodeAt = taken;
                continue;
            }
            nodeAt = rootAt;
            if (!nibbles) {
                result.push_back(stream[taken]);
            } else if (pendingNibble < 0) {
                pendingNibble = stream[taken] & 15;
            } else {
                result.push_back(uint8_t(pendingNibble | (stream[taken] & 15) << 4));
                pendingNibble = -1;
            }
        }
    }
    out = std::move(result);
    return true;
}

} // namespace brixa::compress
