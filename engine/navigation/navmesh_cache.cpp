// Cache file of a built mesh: "HGNV", format, geometry key, mesh params, tiles, checksum.
// Read back only when the key matches and every tile's counts fit its size.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/navigation/navmesh_build.h"

namespace engine::navdetail {

namespace {

// Saves a built Detour mesh to a single file and restores its tiles on a later run. The writer
// gathers params, tile count and sized tiles into one body, hashes it, and puts the result in
// place through a temporary file and a rename. The reader walks the same layout with a cursor,
// compares magic, format and key first, then the checksum, and last inspects the inside of each
// tile. Both sides copy raw structs in host byte order, so a change to the order or width of a
// field on one side has to be made on the other.
constexpr char kMagic[4] = {'H', 'G', 'N', 'V'};
// Raise this when the byte layout changes: a file carrying another number is dropped without a log
// line.
constexpr uint32_t kFormat = 1;
constexpr size_t kMaxFileBytes = size_t(512) << 20;

// Rounds up to a multiple of 4, the padding Detour puts between the sections of a tile: 5 gives 8,
// and 8 stays 8.
size_t align4(size_t x) { return (x + 3) & ~size_t(3); }

// Detour trusts tile data, so a tile is accepted only when its counts add up to its size
// and its indices stay in range.
bool tileLooksSound(const unsigned char* data, size_t size) {
    if (size < sizeof(dtMeshHeader)) return false;
    dtMeshHeader h;
    std::memcpy(&h, data, sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
    const int counts[] = {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                          h.detailTriCount, h.bvNodeCount, h.offMeshConCount};
    // A negative count would become huge once cast to size_t, and the upper limit keeps the
    // products below small.
    for (int c : counts)
        if (c < 0 || c > (1 << 24)) return false;
    // The size sum below has no term for off-mesh connections, and the detail loop uses one index
    // for both detail meshes and polygons, so both conditions must hold first.
    if (h.offMeshConCount != 0 || h.detailMeshCount != h.polyCount) return false;
    const size_t expected = align4(sizeof(dtMeshHeader)) + align4(sizeof(float) * 3 * size_t(h.vertCount)) +
                            align4(sizeof(dtPoly) * size_t(h.polyCount)) + align4(sizeof(dtLink) * size_t(h.maxLinkCount)) +
                            align4(sizeof(dtPolyDetail) * size_t(h.detailMeshCount)) +
                            align4(sizeof(float) * 3 * size_t(h.detailVertCount)) + align4(4 * size_t(h.detailTriCount)) +
                            align4(sizeof(dtBVNode) * size_t(h.bvNodeCount));
    // From here on the section offsets are known to lie inside the buffer, so this has to come
    // before the pointer walks.
    if (expected != size) return false;
    const unsigned char* p = data + align4(sizeof(dtMeshHeader)) + align4(sizeof(float) * 3 * size_t(h.vertCount));
    for (int i = 0; i < h.polyCount; ++i) {
        dtPoly poly;
        std::memcpy(&poly, p + sizeof(dtPoly) * size_t(i), sizeof poly);
        if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON) return false;
        for (int k = 0; k < poly.vertCount; ++k)
            if (poly.verts[k] >= h.vertCount) return false;
        for (int k = 0; k < poly.vertCount; ++k) {
            // Neighbour values are one-based with 0 for no neighbour, so n equal to polyCount is
            // still valid. Values with DT_EXT_LINK set describe a tile border, not a polygon
            // index.
            const unsigned short n = poly.neis[k];
            if (!(n & DT_EXT_LINK) && n > h.polyCount) return false;
        }
    }
    // Steps over polygons and links, leaving p at the detail meshes.
    p += align4(sizeof(dtPoly) * size_t(h.polyCount)) + align4(sizeof(dtLink) * size_t(h.maxLinkCount));
    std::vector<int> polyVerts(size_t(h.polyCount));
    for (int i = 0; i < h.polyCount; ++i) {
        dtPoly poly;
        std::memcpy(&poly, data + align4(sizeof(dtMeshHeader)) + align4(sizeof(float) * 3 * size_t(h.vertCount)) +
                               sizeof(dtPoly) * size_t(i), sizeof poly);
        polyVerts[size_t(i)] = poly.vertCount;
    }
    const unsigned char* detailTris = p + align4(sizeof(dtPolyDetail) * size_t(h.detailMeshCount)) +
                                      align4(sizeof(float) * 3 * size_t(h.detailVertCount));
    for (int i = 0; i < h.detailMeshCount; ++i) {
        dtPolyDetail d;
        std::memcpy(&d, p + sizeof(dtPolyDetail) * size_t(i), sizeof d);
        if (size_t(d.vertBase) + d.vertCount > size_t(h.detailVertCount)) return false;
        if (size_t(d.triBase) + d.triCount > size_t(h.detailTriCount)) return false;
        // A detail triangle takes 4 bytes, three corner indices and a flag byte. Indices below the
        // polygon's vertex count mean its own corners and higher ones its extra detail vertices,
        // so 4 corners with 2 extra vertices allow 0 to 5.
        for (unsigned t = 0; t < d.triCount; ++t)
            for (int k = 0; k < 3; ++k)
                if (detailTris[(size_t(d.triBase) + t) * 4 + size_t(k)] >= polyVerts[size_t(i)] + d.vertCount) return false;
    }
    const unsigned char* bv = detailTris + align4(4 * size_t(h.detailTriCount));
    for (int i = 0; i < h.bvNodeCount; ++i) {
        dtBVNode n;
        std::memcpy(&n, bv + sizeof(dtBVNode) * size_t(i), sizeof n);
        // A leaf holds a polygon index; a negative value tells how many nodes to skip when the box
        // misses.
        if (n.i >= h.polyCount || (n.i < 0 && -n.i > h.bvNodeCount)) return false;
    }
    return true;
}

} // namespace

// The output is filled while parsing, before the checksum and tile checks, so its contents mean
// nothing after a false return.
bool readMeshCache(const std::string& path, uint64_t key, CachedMesh& out) {
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(path, ec);
    if (ec) return false; // no cache yet
    auto broken = [&](const char* why) {
        logError("navigation cache ", path, " ignored: ", why);
        return false;
    };
    if (fileSize > kMaxFileBytes) return broken("too large");
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open also ends up here, since it sets failbit without eofbit.
    if (!in.good() && !in.eof()) return broken("unreadable");
    size_t at = 0;
    auto take = [&](void* dst, size_t n) {
        // The cursor never passes the end, so this subtraction cannot wrap.
        if (bytes.size() - at < n) return false;
        std::memcpy(dst, bytes.data() + at, n);
        at += n;
        return true;
    };
    char magic[4];
    uint32_t format = 0, count = 0;
    uint64_t fileKey = 0, sum = 0;
    if (!take(magic, 4) || std::memcmp(magic, kMagic, 4) != 0) return broken("not a navigation cache");
    if (!take(&format, 4) || format != kFormat) return false; // older format: rebuild quietly
    if (!take(&fileKey, 8)) return broken("truncated");
    if (fileKey != key) return false; // geometry changed
    // The checksum starts here, at byte 16; magic, format and key before it are compared directly
    // instead.
    const size_t bodyStart = at;
    if (!take(&out.params, sizeof out.params) || !take(&count, 4)) return broken("truncated");
    // A negative maxTiles turns into a large unsigned number and passes the first test, so the
    // second one is needed.
    if (count > uint32_t(out.params.maxTiles) || out.params.maxTiles <= 0) return broken("bad tile count");
    out.tiles.clear();
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t size = 0;
        if (!take(&size, 4) || bytes.size() - at < size) return broken("truncated");
        out.tiles.emplace_back(bytes.begin() + long(at), bytes.begin() + long(at + size));
        at += size;
    }
    Fnv64 f;
    // Hashed before the stored sum is taken, because that read moves the cursor. Bytes left over
    // after the sum also reject the file.
    f.bytes(bytes.data() + bodyStart, at - bodyStart);
    if (!take(&sum, 8) || sum != f.h || at != bytes.size()) return broken("checksum mismatch");
    for (auto& t : out.tiles)
        if (!tileLooksSound(t.data(), t.size())) return broken("bad tile");
    return true;
}

bool writeMeshCache(const std::string& path, uint64_t key, const dtNavMesh& mesh) {
    std::vector<unsigned char> body;
    auto put = [&body](const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        body.insert(body.end(), b, b + n);
    };
    put(mesh.getParams(), sizeof(dtNavMeshParams));
    // Counted with the same conditions as the writing loop below; a difference would make the
    // reader lose its place.
    uint32_t count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* t = mesh.getTile(i); t && t->header && t->dataSize > 0) ++count;
    put(&count, 4);
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh.getTile(i);
        if (!t || !t->header || t->dataSize <= 0) continue;
        const uint32_t size = uint32_t(t->dataSize);
        put(&size, 4);
        // Links are rebuilt when a tile is added; the stored ones are whatever was there.
        put(t->data, size_t(t->dataSize));
    }
    Fnv64 f;
    f.bytes(body.data(), body.size());

    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // Kept beside the target so the rename stays on one filesystem, with the process id so that
    // two processes don't write the same temporary file.
    const std::string tmp = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(kMagic, 4);
        out.write(reinterpret_cast<const char*>(&kFormat), 4);
        out.write(reinterpret_cast<const char*>(&key), 8);
        out.write(reinterpret_cast<const char*>(body.data()), std::streamsize(body.size()));
        out.write(reinterpret_cast<const char*>(&f.h), 8);
        // Pushes buffered bytes out so that a full disk shows in the state tested next. A
        // directory or file that could not be created is caught there too.
        out.flush();
        if (!out.good()) {
            logError("navigation cache ", path, " not written");
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    // The stream's scope has ended, so the file is closed before it takes the target's name.
    std::filesystem::rename(tmp, target, ec);
    if (ec) {
        logError("navigation cache ", path, " not written: ", ec.message());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

} // namespace engine::navdetail
