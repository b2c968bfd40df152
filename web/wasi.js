// The few WASI calls that the module's C library makes, answered by the page: writes to standard
// output and error go to the console a line at a time, the clock is the page's, random bytes come
// from the browser's generator, and exiting ends the run. Any other call says it is not supported.
"use strict";

class ProgramExit extends Error {
  constructor(code) {
    super(`the program exited with ${code}`);
    this.code = code;
  }
}

function createWasi(getMemory) {
  const ERRNO_SUCCESS = 0, ERRNO_BADF = 8, ERRNO_NOSYS = 52, ERRNO_SPIPE = 70;
  const pending = { 1: "", 2: "" };
  const decoder = new TextDecoder();
  const view = () => new DataView(getMemory().buffer);

  function writeLines(fd, text) {
    const lines = (pending[fd] + text).split("\n");
    pending[fd] = lines.pop();
    for (const line of lines) (fd === 2 ? console.error : console.log)(line);
  }

  const calls = {
    fd_write(fd, iovs, iovsLength, writtenPointer) {
      if (fd !== 1 && fd !== 2) return ERRNO_BADF;
      const memory = view();
      let written = 0;
      for (let i = 0; i < iovsLength; i++) {
        const base = memory.getUint32(iovs + i * 8, true);
        const length = memory.getUint32(iovs + i * 8 + 4, true);
        writeLines(fd, decoder.decode(new Uint8Array(getMemory().buffer, base, length)));
        written += length;
      }
      memory.setUint32(writtenPointer, written, true);
      return ERRNO_SUCCESS;
    },
    fd_seek() { return ERRNO_SPIPE; },
    fd_close() { return ERRNO_BADF; },
    clock_time_get(clockId, precision, timePointer) {
      const milliseconds = clockId === 0 ? Date.now() : performance.now();
      view().setBigUint64(timePointer, BigInt(Math.round(milliseconds * 1e6)), true);
      return ERRNO_SUCCESS;
    },
    random_get(pointer, length) {
      const bytes = new Uint8Array(getMemory().buffer, pointer, length);
      // getRandomValues fills at most 65,536 bytes a call.
      for (let offset = 0; offset < length; offset += 65536) crypto.getRandomValues(bytes.subarray(offset, offset + 65536));
      return ERRNO_SUCCESS;
    },
    proc_exit(code) {
      for (const fd of [1, 2]) if (pending[fd]) writeLines(fd, "\n");
      throw new ProgramExit(code);
    },
  };
  return new Proxy(calls, {
    get: (target, name) => (name in target ? target[name] : () => ERRNO_NOSYS),
  });
}
